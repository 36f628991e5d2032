#pragma once

namespace roomfall {

// A world-wide service that lives with a scene and steps with its frame, such as physics or
// navigation. Systems see the scene's objects through the components that register with them.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;

    // After the behaviours' physics ticks, before the routines waiting for a physics tick.
    virtual void AfterPhysicsTick(float step) { (void)step; }
    // After the behaviours' frame ticks, before timed calls and routines.
    virtual void AfterFrameTick(float delta) { (void)delta; }
};

} // namespace roomfall
