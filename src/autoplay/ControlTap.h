#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace roomfall {

class Scene;

// Where a finger taps to press the control named `control`: a screen point inside the control's
// rectangle where a tap reaches that control, its middle when nothing covers it there, else the
// first uncovered point of a grid over it. Empty when no active control of that name can be
// pressed or every point of it is covered by another tap target (a panel over it, say), as a
// person could not tap it either.
std::optional<glm::vec2> ControlTapPoint(const Scene& scene, const std::string& control);

} // namespace roomfall
