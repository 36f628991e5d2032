#pragma once

#include <cstddef>

namespace roomfall {

// The frame statistics panel in the top-left corner: frames per second and frame time (smoothed
// over recent frames), the draw calls of the previous frame and the number of scene objects. It
// adds an ImGui window to the current frame.
class FrameOverlay {
public:
    void Draw(double frameSeconds, int drawCalls, std::size_t objects);

private:
    double _smoothedSeconds = 0.0;
};

} // namespace roomfall
