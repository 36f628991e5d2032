#pragma once

#include "platform/render/ShaderDialect.h"

#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace roomfall {

struct GlWindowSettings {
    std::string Title = "Roomfall";
    glm::ivec2 Size{540, 960};
    // A hidden window only carries the context for rendering off screen. With no display at all
    // it comes from SDL's off-screen driver, so screenshots need no X server.
    bool Hidden = false;
    // OpenGL ES 3.0 instead of OpenGL 3.3 core.
    bool Gles = false;
};

// An SDL window with a current GL context, resizable, with the swap interval off (the app paces
// its frames itself). One at a time per process: it owns SDL's video subsystem.
class GlWindow {
public:
    // Throws RenderError naming what SDL or the driver refused.
    explicit GlWindow(const GlWindowSettings& settings);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    ShaderDialect Dialect() const { return _dialect; }
    // In the units of mouse and window events.
    glm::ivec2 WindowSize() const;
    // In pixels of the default framebuffer.
    glm::ivec2 DrawableSize() const;
    void Present();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    ShaderDialect _dialect;
};

} // namespace roomfall
