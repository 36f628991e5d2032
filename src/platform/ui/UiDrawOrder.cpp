/*
 * Flattens a scene's active widgets into a list and searches it from the end for the button under
 * a point. Drawing order and tap order come from one traversal, so they cannot drift apart. The
 * pointers are not owned.
 */
#include "ui/UiDrawOrder.h"

#include "scene/Scene.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/UiRect.h"

namespace roomfall {

namespace {

void Collect(const GameObject& object, std::vector<const UiRect*>& rects) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    if (const UiRect* rect = object.GetComponent<UiRect>()) {
        rects.push_back(rect);
    }
    // Runs for an object without a UiRect too, so widgets below it are still found.
    for (std::size_t index = 0; index < object.ChildCount(); ++index) {
        Collect(object.Child(index), rects);
    }
}

bool IsTapTarget(const GameObject& object) {
    const Image* image = object.GetComponent<Image>();
    return object.GetComponent<Button>() || (image && image->BlocksTaps());
}

} // namespace

void CollectInDrawOrder(const Scene& scene, std::vector<const UiRect*>& rects) {
    rects.clear();
    for (const auto& root : scene.Roots()) {
        Collect(*root, rects);
    }
}

Button* ButtonAt(const Scene& scene, glm::vec2 point) {
    std::vector<const UiRect*> rects;
    CollectInDrawOrder(scene, rects);
    for (auto rect = rects.rbegin(); rect != rects.rend(); ++rect) {
        const GameObject& object = (*rect)->Owner();
        if (IsTapTarget(object) && (*rect)->Rect().Contains(point)) {
            // The first hit ends the search even when this is null, so an image that blocks taps
            // shields the buttons beneath it.
            return object.GetComponentInParent<Button>();
        }
    }
    return nullptr;
}

} // namespace roomfall
