#pragma once

#include <string_view>

namespace roomfall {

class Scene;

// Shows the value, rounded down to a whole number, on the text label of every active object with
// this tag: the game screen and the menu each carry a cash and a bio counter.
void ShowCounters(const Scene& scene, std::string_view tag, float value);

} // namespace roomfall
