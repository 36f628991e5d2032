#pragma once

#include <glm/vec3.hpp>

namespace roomfall {

// A ray into the world through a point of the game screen: it starts on the camera's near plane
// and runs along a unit direction.
struct ScreenRay {
    glm::vec3 Origin{0.0f};
    glm::vec3 Direction{0.0f, 0.0f, 1.0f};
};

} // namespace roomfall
