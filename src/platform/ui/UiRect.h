#pragma once

#include "scene/Component.h"
#include "ui/ScreenRect.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace roomfall {

class TypeBuilder;

// Where a widget lies on the game screen, laid out inside its parent's rectangle: the rectangle
// of the nearest parent object with a UiRect, or the scene's whole screen when there is none
// (540 x 960, or the shape of the window: see Letterbox). A widget anchored to the screen's top
// stays at the top of a taller screen, one anchored to the bottom at the bottom.
//
// The middle of the screen holds the reference 540 x 960 box: a widget pinned to the middle of
// the whole screen (equal anchors at 0.5, in a parent that covers the screen: a panel, a dialog,
// a row of the menu) is laid out in that box, with it and its children scaled down to fit a screen
// too short or too narrow to hold the box, such as a landscape window's. Widgets anchored to an
// edge or a corner keep their size there.
//
// - Anchors (`_anchorMin`, `_anchorMax`) are fractions of the parent rectangle, 0 at its
//   left/bottom edge and 1 at its right/top edge. Equal anchors pin the widget to one point of the
//   parent; different anchors stretch it with the parent by the span between them.
// - `_size` is added to the span between the anchors: the widget's size for equal anchors, the
//   margin (negative to shrink) for stretched ones.
// - `_pivot` is the point of the widget, in fractions of its own size, that is placed and that it
//   scales around.
// - The position is the object's local transform position (x, y): the pivot's offset in pixels
//   from the anchors' reference point, the point of the anchor box at the pivot's fractions.
// - The object's local scale (x, y) scales the widget, its text and its children around the
//   pivot.
//
// The z components of the vectors are unused; they are vectors of three so content writes them
// like positions. Nothing is stored between frames: the rectangle follows every change of the
// parents at once. A widget's transform world position is not its screen position; use
// ScreenPosition and SetScreenPosition for that.
class UiRect : public Component {
public:
    static void Describe(TypeBuilder& type);

    glm::vec2 AnchorMin() const { return _anchorMin; }
    glm::vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    glm::vec2 Pivot() const { return _pivot; }
    void SetPivot(glm::vec2 pivot) { _pivot = glm::vec3(pivot, 0.0f); }
    glm::vec2 Size() const { return _size; }
    void SetSize(glm::vec2 size) { _size = glm::vec3(size, 0.0f); }
    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 position);

    // The widget's rectangle on the screen, scale included.
    ScreenRect Rect() const;
    // The product of the local scales of this widget and its UI parents.
    glm::vec2 ScreenScale() const;
    // Where the pivot lies on the screen.
    glm::vec2 ScreenPosition() const;
    // Moves the widget so that its pivot lies at a screen point, such as a world point that the
    // camera projected.
    void SetScreenPosition(glm::vec2 point);

private:
    struct Placement {
        ScreenRect Rect;
        glm::vec2 Scale{1.0f};
        glm::vec2 Pivot{0.0f};
    };
    struct Frame {
        ScreenRect Rect;
        glm::vec2 Scale{1.0f};
    };

    glm::vec2 ScreenSize() const;
    // The rectangle and scale this widget is laid out in: its parent's, with the middle box's
    // scale for a widget pinned to the middle of the whole screen.
    Frame ParentFrame() const;
    glm::vec2 ReferencePoint(const Frame& parent) const;
    Placement Place() const;

    glm::vec3 _anchorMin{0.5f, 0.5f, 0.0f};
    glm::vec3 _anchorMax{0.5f, 0.5f, 0.0f};
    glm::vec3 _pivot{0.5f, 0.5f, 0.0f};
    glm::vec3 _size{100.0f, 100.0f, 0.0f};
};

} // namespace roomfall
