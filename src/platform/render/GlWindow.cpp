#include "render/GlWindow.h"

#include "graphics/Letterbox.h"
#include "render/RenderError.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace roomfall {

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x11 && *x11) || (wayland && *wayland);
}

[[noreturn]] void Fail(const std::string& what) {
    throw RenderError(what + ": " + SDL_GetError());
}

// The window opens centred on the first display.
glm::ivec2 FittingWindowSize() {
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return Letterbox::StartingWindowSize({1 << 16, 1 << 16});
    }
    return Letterbox::StartingWindowSize({usable.w, usable.h});
}

// Presents every n-th refresh, n the refreshes a frame at the cap stays on screen: adaptive sync
// (a frame later than its refresh is shown at once), else plain sync, else none. With the refresh
// rate unknown, plain sync at every refresh, which the cap's frames still meet evenly where the
// rate is a multiple of the cap; adaptive sync would tear every frame that skips a refresh.
void SynchroniseWithDisplay(SDL_Window* window, double maxFrameRate) {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    const bool known =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    const int refreshes = known ? GlWindow::RefreshesPerFrame(mode.refresh_rate, maxFrameRate) : 1;
    if (known && SDL_GL_SetSwapInterval(-refreshes) == 0) {
        return;
    }
    if (SDL_GL_SetSwapInterval(refreshes) != 0) {
        SDL_GL_SetSwapInterval(0);
    }
}

} // namespace

GlWindow::GlWindow(const GlWindowSettings& settings)
    : _dialect(settings.Gles ? ShaderDialect::Es : ShaderDialect::Desktop) {
    if (settings.Hidden && !HasDisplay()) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    // A finger is read as a finger, not also as the mouse SDL would make of it.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail("cannot open the display");
    }
    // SDL falls back to drivers that show nothing; a window meant to be seen needs a real one.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!settings.Hidden && (driver == "offscreen" || driver == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw RenderError("no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); "
                          "play with --headless");
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.Gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.Gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    const glm::ivec2 size = settings.Size.value_or(FittingWindowSize());
    _window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!_window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail("cannot open a window");
    }
    _context = SDL_GL_CreateContext(_window);
    if (!_context) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        Fail(settings.Gles ? "cannot create an OpenGL ES 3.0 context"
                           : "cannot create an OpenGL 3.3 context");
    }
    if (settings.Hidden) {
        // A hidden window only carries the context: nothing it shows waits for the display.
        SDL_GL_SetSwapInterval(0);
    } else {
        SynchroniseWithDisplay(_window, settings.MaxFrameRate);
    }
}

int GlWindow::RefreshesPerFrame(int refreshRate, double maxFrameRate) {
    if (refreshRate <= 0 || maxFrameRate <= 0.0) {
        return 1;
    }
    // A display reporting 59 Hz for 59.94 is still two refreshes a frame at 40.
    const double refreshes = std::ceil(static_cast<double>(refreshRate) / maxFrameRate - 0.05);
    return std::max(1, static_cast<int>(refreshes));
}

GlWindow::~GlWindow() {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 GlWindow::WindowSize() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

// On a high-density display this can exceed WindowSize: at a scale of 2, a 540 by 960 window has
// 1080 by 1920 pixels.
glm::ivec2 GlWindow::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

void GlWindow::Present() {
    SDL_GL_SwapWindow(_window);
}

} // namespace roomfall
