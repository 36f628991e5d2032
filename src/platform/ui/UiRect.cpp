/*
 * Computes a widget's screen rectangle, scale and pivot on demand. Place and ParentFrame call each
 * other up the chain of parent widgets until one without a parent widget takes the screen. Each
 * getter repeats that walk, and SetScreenPosition solves the same equation backwards.
 */
#include "ui/UiRect.h"

#include "input/ScreenSpace.h"
#include "scene/ComponentRegistry.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"

#include <algorithm>

namespace roomfall {

void UiRect::Describe(TypeBuilder& type) {
    type.Field("_anchorMin", &UiRect::_anchorMin)
        .Field("_anchorMax", &UiRect::_anchorMax)
        .Field("_pivot", &UiRect::_pivot)
        .Field("_size", &UiRect::_size);
}

void UiRect::SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax) {
    _anchorMin = glm::vec3(anchorMin, 0.0f);
    _anchorMax = glm::vec3(anchorMax, 0.0f);
}

glm::vec2 UiRect::AnchoredPosition() const {
    return glm::vec2(GetTransform().LocalPosition());
}

void UiRect::SetAnchoredPosition(glm::vec2 position) {
    Transform& transform = GetTransform();
    transform.SetLocalPosition(glm::vec3(position, transform.LocalPosition().z));
}

glm::vec2 UiRect::ScreenSize() const {
    return InScene() ? GetScene().ScreenSize() : glm::vec2(ScreenWidth, ScreenHeight);
}

UiRect::Frame UiRect::ParentFrame() const {
    const GameObject* parent = Owner().Parent();
    // GetComponentInParent also looks at the object it is called on, so starting at the owner
    // would find this widget and recurse without end.
    const UiRect* parentRect = parent ? parent->GetComponentInParent<UiRect>() : nullptr;
    Frame frame{{glm::vec2(0.0f), ScreenSize()}, glm::vec2(1.0f)};
    if (parentRect) {
        const Placement placed = parentRect->Place();
        frame = {placed.Rect, placed.Scale};
    }
    // A widget pinned to the middle of the whole screen is laid out in the reference box there,
    // shrunk where the screen is too short or too narrow to hold it. The factor is exactly 1 on
    // the reference screen and on taller or wider ones.
    const bool wholeScreen =
        frame.Rect.Min == glm::vec2(0.0f) && frame.Rect.Max == ScreenSize() && frame.Scale == glm::vec2(1.0f);
    if (wholeScreen && AnchorMin() == glm::vec2(0.5f) && AnchorMax() == glm::vec2(0.5f)) {
        const glm::vec2 screen = frame.Rect.Size();
        // On a 960 x 540 screen the candidates are 1, 1.78 and 0.5625, so the widget shrinks to
        // 0.5625. Its children then see a scale other than 1 and are not shrunk a second time.
        frame.Scale *= std::min({1.0f, screen.x / ScreenWidth, screen.y / ScreenHeight});
    }
    return frame;
}

glm::vec2 UiRect::ReferencePoint(const Frame& parent) const {
    const glm::vec2 low = parent.Rect.Min + AnchorMin() * parent.Rect.Size();
    const glm::vec2 high = parent.Rect.Min + AnchorMax() * parent.Rect.Size();
    return low + (high - low) * Pivot();
}

UiRect::Placement UiRect::Place() const {
    const Frame parent = ParentFrame();
    const glm::vec2 ownScale(GetTransform().LocalScale());
    const glm::vec2 span = (AnchorMax() - AnchorMin()) * parent.Rect.Size();
    // Only the size takes the parent's scale, since the span is cut from a rectangle that already
    // includes it. A 540 wide parent, anchors 0 and 1, size -40 and scales of 1 give 500.
    const glm::vec2 size = (span + Size() * parent.Scale) * ownScale;
    const glm::vec2 pivot = ReferencePoint(parent) + AnchoredPosition() * parent.Scale;
    const glm::vec2 min = pivot - Pivot() * size;
    return {{min, min + size}, parent.Scale * ownScale, pivot};
}

ScreenRect UiRect::Rect() const {
    return Place().Rect;
}

glm::vec2 UiRect::ScreenScale() const {
    return Place().Scale;
}

glm::vec2 UiRect::ScreenPosition() const {
    return Place().Pivot;
}

void UiRect::SetScreenPosition(glm::vec2 point) {
    const Frame parent = ParentFrame();
    // On an axis with zero scale the pivot stays at the reference point whatever the position, so
    // the division below has no answer and the widget is left alone.
    if (parent.Scale.x == 0.0f || parent.Scale.y == 0.0f) {
        return;
    }
    SetAnchoredPosition((point - ReferencePoint(parent)) / parent.Scale);
}

} // namespace roomfall
