#pragma once

namespace roomfall {

class GameObject;

// The range circle drawn on the ground around the player: the first disc or plane mesh (a
// cylinder or plane renderer) among the player's children, depth first, so it must come before
// any other such mesh, like a shadow. Its local scale stands for radius 1 and is what the
// targeting radius multiplies. Null when the player has none.
GameObject* FindRangeCircle(const GameObject& player);

} // namespace roomfall
