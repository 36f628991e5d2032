#pragma once

namespace roomfall {

// What the crowd needs to know of one agent to steer it.
struct NavigationAgentParameters {
    float Radius = 0.5f;
    float Height = 2.0f;
    float MaxSpeed = 3.5f;
    float MaxAcceleration = 8.0f;
};

} // namespace roomfall
