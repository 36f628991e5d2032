#pragma once

#include <cstdint>
#include <epoxy/gl.h>
#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

// An off-screen picture of the game screen: a multisampled colour and depth framebuffer to draw
// into, resolved into a plain colour framebuffer that is shown in a window or read back for a
// screenshot. Drawing always goes here, so a hidden window renders exactly as a shown one.
class RenderTarget {
public:
    // Asks for `samples` samples per pixel, as many as the driver allows; 1 or less draws
    // straight into the plain framebuffer.
    RenderTarget(glm::ivec2 size, int samples);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    glm::ivec2 Size() const { return _size; }
    // Reallocates the buffers for another size; the picture is lost.
    void Resize(glm::ivec2 size);

    // Binds the framebuffer to draw into and sets the viewport to all of it.
    void BindForDrawing() const;
    // Makes the drawn picture available for showing and reading.
    void Resolve() const;
    // Fills the window's framebuffer with black bars and copies the resolved picture into it, at
    // the target's own size, with its corner at `bottomLeft` counted from the window's
    // bottom-left.
    void ShowInWindow(glm::ivec2 windowSize, glm::ivec2 bottomLeft) const;
    // The resolved picture as RGBA bytes, top row first.
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Create();
    void Destroy();

    glm::ivec2 _size;
    int _samples;
    GLuint _drawFramebuffer = 0;
    GLuint _drawColor = 0;
    GLuint _depth = 0;
    GLuint _resolvedFramebuffer = 0;
    GLuint _resolvedColor = 0;
};

} // namespace roomfall
