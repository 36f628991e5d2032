#pragma once

#include "platform/scene/Scene.h"

namespace roomfall {

// Frames of exactly 1/40 s of real time, as the game runs them.
inline constexpr double TestFrameDelta = 1.0 / 40.0;

inline void StepScene(Scene& scene, int count, double delta = TestFrameDelta) {
    for (int frame = 0; frame < count; ++frame) {
        scene.Step(delta);
    }
}

// Steps frames until `done` holds, at most `limit`; returns the frames stepped, or -1 when `done`
// never held.
template <class Done> int StepSceneUntil(Scene& scene, Done done, int limit, double delta = TestFrameDelta) {
    for (int frames = 1; frames <= limit; ++frames) {
        scene.Step(delta);
        if (done()) {
            return frames;
        }
    }
    return -1;
}

} // namespace roomfall
