#pragma once

#include <glm/vec2.hpp>

namespace roomfall {

// The shape the game screen takes in a window of any size, and where it sits there.
//
// The window's shorter side sets the scale: it shows the reference screen's 540 pixels, as far
// as the longer side also holds the reference's 960 (a portrait window shows a 540 x 960 box, a
// landscape one the same box turned, 960 x 540). The game screen then grows along the window's
// spare length, so a tall phone (9:20) gets a 540 x 1200 screen that fills it, and a landscape
// window a wide one with text as large as its height allows. Only a window longer than
// MaxAspect times its width (or height) shows bars, centred, beyond that shape.
//
// Window coordinates count pixels from the window's top-left corner, y down, as window systems
// report them; screen coordinates are game-screen pixels, origin bottom-left, y up.
class Letterbox {
public:
    // The longest side of the game screen over its shortest (21:9).
    static constexpr float MaxAspect = 21.0f / 9.0f;

    explicit Letterbox(glm::ivec2 windowSize);

    // The portrait window to open on a desktop with this usable size (taskbars left out): the
    // reference 540 x 960, or smaller in the same shape where nine tenths of the desktop, leaving
    // room for the window's frame and title, cannot hold it.
    static glm::ivec2 StartingWindowSize(glm::ivec2 usableDesktop);

    // The game screen's size in screen pixels: the reference 540 x 960 for a window of its shape.
    glm::vec2 ScreenSize() const { return _screenSize; }
    // Window pixels per screen pixel, the same in x and y.
    float Scale() const { return _scale; }

    // The part of the window that shows the game screen: its top-left corner and its size; all of
    // the window unless it is longer than MaxAspect.
    glm::ivec2 Origin() const { return _origin; }
    glm::ivec2 Size() const { return _size; }
    // The same part with its corner counted from the window's bottom-left, as GL viewports are.
    glm::ivec2 BottomLeftOrigin() const { return {_origin.x, _windowSize.y - _origin.y - _size.y}; }

    // A window point in screen pixels; points on the bars are held to the nearest edge of the
    // screen.
    glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;

private:
    glm::ivec2 _windowSize;
    float _scale;
    glm::ivec2 _origin;
    glm::ivec2 _size;
    glm::vec2 _screenSize;
};

} // namespace roomfall
