#pragma once

#include <glm/vec3.hpp>

namespace roomfall {

// One live particle of an effect: where it is, where it flies and how long it has lived.
struct Particle {
    glm::vec3 Position{0.0f};
    glm::vec3 Velocity{0.0f};
    float Age = 0.0f;
};

} // namespace roomfall
