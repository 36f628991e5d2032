#pragma once

#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

class Button;
class Scene;
class UiRect;

// The canvas widgets in the order they are drawn: every UiRect whose object is active, depth
// first through the scene's roots in order, a parent before its children and each child after
// its earlier siblings. Later widgets are drawn over earlier ones. Fills `rects` anew.
void CollectInDrawOrder(const Scene& scene, std::vector<const UiRect*>& rects);

// The button a tap at a screen point goes to. The tap lands on the topmost tap target under the
// point (a widget whose object carries a button, or an image that blocks taps) and goes to the
// first button on that object or its parents. Null when the point hits no target or the target
// belongs to no button.
Button* ButtonAt(const Scene& scene, glm::vec2 point);

} // namespace roomfall
