#pragma once

#include "render/ShaderDialect.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

struct SDL_Window;

namespace roomfall {

struct GlWindowSettings {
    std::string Title = "Roomfall";
    // Without a size, the window is the largest portrait one up to 540 x 960 that fits the usable
    // part of the desktop it opens on.
    std::optional<glm::ivec2> Size;
    // A hidden window only carries the context for rendering off screen. With no display at all
    // it comes from SDL's off-screen driver, so screenshots need no X server.
    bool Hidden = false;
    // OpenGL ES 3.0 instead of OpenGL 3.3 core.
    bool Gles = false;
    // The app's cap on frames a second, which presenting in step with the display keeps to.
    double MaxFrameRate = 40.0;
};

// An SDL window with a current GL context, resizable. A shown window presents its frames in step
// with the display's refresh where the driver offers it: every n-th refresh, n the refreshes a
// frame at the app's cap lasts (two at 40 frames a second on a 60 Hz display, three at 120 Hz), so
// frames are shown whole and evenly spaced; adaptive where the driver can, so a frame later than
// its refresh is shown at once rather than a whole refresh later. The app still paces its frames
// to the cap, for displays without sync. One at a time per process: it owns SDL's video subsystem.
class GlWindow {
public:
    // Throws RenderError naming what SDL or the driver refused.
    explicit GlWindow(const GlWindowSettings& settings);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    ShaderDialect Dialect() const { return _dialect; }
    // The refreshes of a display at this rate (Hz) that a frame at the cap stays on screen: the
    // fewest that last at least 1 / maxFrameRate, and 1 when either is unknown.
    static int RefreshesPerFrame(int refreshRate, double maxFrameRate);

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
