#pragma once

namespace roomfall {

class GameObject;

// The turns of the turning hazards, about the turning part's own vertical axis.

// Turns `rotatable` by `degrees`.
void TurnAboutVertical(GameObject& rotatable, float degrees);
// Turns `rotatable` by a whole number of degrees drawn from [0, 359), so hazards of one kind do
// not all start alike.
void TurnToDrawnHeading(GameObject& rotatable);

} // namespace roomfall
