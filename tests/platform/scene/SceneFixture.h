#pragma once

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneStepping.h"
#include "test_support/InMemoryServices.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {

// A scene on in-memory services and an empty content library, for engine tests. A test registers its
// component types in the registry, builds objects in the scene and steps it frame by frame; behaviours that
// report what happened to them write into the shared event log.
class SceneFixture : public ::testing::Test {
protected:
    static constexpr double FrameDelta = TestFrameDelta;

    SceneFixture();

    ComponentRegistry& Registry() { return _services.Registry(); }
    Scene& GetScene() { return _scene; }
    std::vector<std::string>& Log() { return _log; }

    // Steps `count` frames of `delta` seconds of real time each.
    void StepFrames(int count, double delta = FrameDelta);
    // Steps frames of `delta` until `done` holds, at most `limit` frames; returns the frames
    // stepped, or -1 when `done` never held.
    template <class Done> int StepUntil(Done done, int limit = 1000, double delta = FrameDelta) {
        return StepSceneUntil(_scene, done, limit, delta);
    }

private:
    InMemoryServices _services;
    // Before the scene: destruction handlers still write to it while the scene goes.
    std::vector<std::string> _log;
    Scene _scene;
};

} // namespace roomfall
