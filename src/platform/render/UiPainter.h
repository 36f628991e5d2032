#pragma once

#include "ui/FillDirection.h"
#include "ui/ScreenRect.h"
#include "ui/TextAlignment.h"
#include "ui/TextRun.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

struct ImDrawList;

namespace roomfall {

class Camera;
class DepthDrawList;
class FontSet;
class IconAtlas;
class Image;
class Scene;
class Slider;
class TextLabel;
class UiRect;

// Paints what lies over the 3D picture into a draw list: the world texts at the points the camera
// sees them, then the canvas widgets in draw order (images, sliders, text labels, in the order they
// sit on their object), icons of text included. Depth-tested world texts go into a list of their
// own with their depths instead. The draw lists are in target pixels, y down; the widgets are laid
// out in game-screen pixels and scaled to the target.
class UiPainter {
public:
    UiPainter(const FontSet& fonts, const IconAtlas& icons) : _fonts(fonts), _icons(icons) {}

    void Paint(const Scene& scene, const Camera* camera, ImDrawList& drawList, DepthDrawList& depthDrawList,
               glm::vec2 targetSize);

private:
    void PaintWorldTexts(const Scene& scene, const Camera& camera, DepthDrawList& depthDrawList);
    void PaintWidget(const UiRect& rect);
    void PaintImage(const Image& image, const ScreenRect& rect);
    void PaintSlider(const Slider& slider, const ScreenRect& rect);
    void PaintLabel(const TextLabel& label, const ScreenRect& rect, float scale);
    void PaintFill(const ScreenRect& rect, glm::vec4 color, float amount, FillDirection direction,
                   float rounding);
    // A radial fill: the circle inside the rectangle, swept clockwise from the top.
    void PaintSweep(const ScreenRect& rect, glm::vec4 color, float amount);
    void PaintText(std::span<const TextRun> runs, const ScreenRect& rect, TextAlignment alignment, bool wrap);

    glm::vec2 ToTarget(glm::vec2 screenPoint) const;

    const FontSet& _fonts;
    const IconAtlas& _icons;
    ImDrawList* _drawList = nullptr;
    glm::vec2 _screenSize{1.0f};
    glm::vec2 _scale{1.0f};
    std::vector<const UiRect*> _rects;
};

} // namespace roomfall
