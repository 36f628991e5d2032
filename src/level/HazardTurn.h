#pragma once

namespace roomfall {

class GameObject;
struct ColliderShape;

// The turns of the turning hazards, about the turning part's own vertical axis.

// Turns `rotatable` by `degrees`.
void TurnAboutVertical(GameObject& rotatable, float degrees);
// Turns `rotatable` by a whole number of degrees drawn from [0, 359), so hazards of one kind do
// not all start alike.
void TurnToDrawnHeading(GameObject& rotatable);

// `shape` as it will stand once `rotatable` has turned a further `degrees`.
ColliderShape ShapeTurnedOn(const ColliderShape& shape, const GameObject& rotatable, float degrees);

} // namespace roomfall
