/*
 * Turns world texts and canvas widgets into draw list geometry. Paint sets the current draw list,
 * the screen size and the scale, which the other methods read, so nothing may be painted before it
 * has set them. Positions stay in screen pixels with y up until ToTarget flips and scales them
 * just before they are drawn. Fills of images and sliders meet in PaintFill, and texts of labels
 * and of the world in PaintText.
 */
#include "render/UiPainter.h"

#include "graphics/Camera.h"
#include "graphics/WorldText.h"
#include "render/DepthDrawList.h"
#include "render/FontSet.h"
#include "render/IconAtlas.h"
#include "scene/Scene.h"
#include "ui/Image.h"
#include "ui/RichTextParser.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/TextLayout.h"
#include "ui/UiDrawOrder.h"
#include "ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <glm/mat4x4.hpp>
#include <imgui.h>
#include <numbers>

namespace roomfall {

namespace {

ImU32 Packed(glm::vec4 color) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(color.r, color.g, color.b, color.a));
}

ImVec2 ImPoint(glm::vec2 point) {
    return {point.x, point.y};
}

// The part of a rectangle a straight fill covers.
ScreenRect FilledPart(ScreenRect rect, float amount, FillDirection direction) {
    const glm::vec2 size = rect.Size();
    switch (direction) {
    case FillDirection::LeftToRight:
        // Filling a rectangle from x 100 to 300 by 0.25 leaves 100 to 150; from right to left it
        // leaves 250 to 300.
        rect.Max.x = rect.Min.x + size.x * amount;
        break;
    case FillDirection::RightToLeft:
        rect.Min.x = rect.Max.x - size.x * amount;
        break;
    case FillDirection::BottomToTop:
        // Screen y runs up, so Min is the bottom edge and growth from the bottom moves Max.
        rect.Max.y = rect.Min.y + size.y * amount;
        break;
    case FillDirection::TopToBottom:
        rect.Min.y = rect.Max.y - size.y * amount;
        break;
    // A radial fill is no smaller rectangle; PaintFill hands it to PaintSweep before reaching this
    // function.
    case FillDirection::Radial:
        break;
    }
    return rect;
}

} // namespace

// With a 1920 by 1080 screen and a 960 by 540 target, the screen's top-left corner (0, 1080)
// becomes (0, 0) and (100, 80) becomes (50, 500).
glm::vec2 UiPainter::ToTarget(glm::vec2 screenPoint) const {
    return {screenPoint.x * _scale.x, (_screenSize.y - screenPoint.y) * _scale.y};
}

void UiPainter::Paint(const Scene& scene, const Camera* camera, ImDrawList& drawList,
                      DepthDrawList& depthDrawList, glm::vec2 targetSize) {
    _drawList = &drawList;
    _screenSize = scene.ScreenSize();
    _scale = targetSize / _screenSize;
    if (camera) {
        // World texts are painted before the widgets, which therefore cover them within the same
        // list.
        PaintWorldTexts(scene, *camera, depthDrawList);
    }
    CollectInDrawOrder(scene, _rects);
    for (const UiRect* rect : _rects) {
        PaintWidget(*rect);
    }
}

void UiPainter::PaintWorldTexts(const Scene& scene, const Camera& camera, DepthDrawList& depthDrawList) {
    // Pixels per world unit at a distance of 1 along the view.
    const glm::mat4 projection = camera.ProjectionMatrix();
    const glm::mat4 view = camera.ViewMatrix();
    // For a perspective projection, this element is the cotangent of half the vertical field of
    // view. At 90 degrees it is 1, so a screen 1080 pixels high gives 540 pixels per unit at
    // distance 1.
    const float pixelsPerUnit = projection[1][1] * _screenSize.y * 0.5f;
    ImDrawList& onTop = *_drawList;
    scene.ForEachComponentOfFinalType<WorldText>([&](const WorldText& text) {
        const glm::vec3 position = text.GetTransform().Position();
        const glm::vec3 screen = camera.WorldToScreen(position);
        // Texts behind the camera or nearer than the near plane are left out, which also keeps
        // such distances out of the divisions below.
        if (!text.Enabled() || screen.z < camera.NearClip()) {
            return;
        }
        std::vector<TextRun> runs = RichTextParser(text.Color(), text.Size()).Parse(text.Text());
        for (TextRun& run : runs) {
            // Size shrinks with distance: at 540 pixels per unit, a text of size 0.5 at distance 4
            // becomes 67.5 pixels high.
            run.Size *= pixelsPerUnit / screen.z;
        }
        const glm::vec2 point(screen.x, screen.y);
        if (!text.DepthTested()) {
            // The rectangle has no area: both corners are the point, so centring is around the
            // point itself.
            PaintText(runs, {point, point}, TextAlignment::Center, false);
            return;
        }
        // PaintText writes to the current list, so the list is switched for this one text and put
        // back before the next text or the widgets.
        _drawList = &depthDrawList.List();
        PaintText(runs, {point, point}, TextAlignment::Center, false);
        _drawList = &onTop;
        // The text faces the camera, so its lower half would sink into a floor it lies on: it is
        // tested as if it stood half its height nearer the camera, along the same line of sight.
        const float distance = std::max(screen.z - text.Size() * 0.5f, camera.NearClip());
        // Scaling the view-space position towards the camera at the origin changes its depth but
        // not its place on screen. A text of size 1 at distance 4 is tested at 3.5, a factor of
        // 0.875.
        const glm::vec4 nearer =
            glm::vec4(glm::vec3(view * glm::vec4(position, 1.0f)) * (distance / screen.z), 1.0f);
        const glm::vec4 clip = projection * nearer;
        depthDrawList.SetDepth(clip.z / clip.w);
    });
}

// Disabled components are skipped, and those of other kinds paint nothing. The rectangle is worked
// out once and shared by all components of the object.
void UiPainter::PaintWidget(const UiRect& rect) {
    const ScreenRect placed = rect.Rect();
    for (const auto& component : rect.Owner().Components()) {
        if (!component->Enabled()) {
            continue;
        }
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            PaintImage(*image, placed);
        } else if (const auto* slider = dynamic_cast<const Slider*>(component.get())) {
            PaintSlider(*slider, placed);
        } else if (const auto* label = dynamic_cast<const TextLabel*>(component.get())) {
            PaintLabel(*label, placed, rect.ScreenScale().y);
        }
    }
}

void UiPainter::PaintImage(const Image& image, const ScreenRect& rect) {
    PaintFill(rect, image.Color(), image.FillAmount(), image.Direction(), image.CornerRadius());
}

void UiPainter::PaintSlider(const Slider& slider, const ScreenRect& rect) {
    // The background covers the whole rectangle and goes first, so that the fill lies over it.
    PaintFill(rect, slider.BackgroundColor(), 1.0f, FillDirection::LeftToRight, 0.0f);
    if (slider.DrawsOwnFill()) {
        PaintFill(rect, slider.FillColor(), slider.NormalizedValue(), slider.Direction(), 0.0f);
    }
}

void UiPainter::PaintLabel(const TextLabel& label, const ScreenRect& rect, float scale) {
    // Without rich text the whole label is a single run, so any markup in it is shown as written.
    std::vector<TextRun> runs = label.RichText()
                                    ? RichTextParser(label.Color(), label.FontSize()).Parse(label.Text())
                                    : std::vector<TextRun>{{label.Text(), label.Color(), label.FontSize()}};
    for (TextRun& run : runs) {
        // Font sizes follow the widget's own vertical scale here; the scale from screen to target
        // is applied later, in PaintText.
        run.Size *= scale;
    }
    PaintText(runs, rect, label.Alignment(), label.Wraps());
}

void UiPainter::PaintFill(const ScreenRect& rect, glm::vec4 color, float amount, FillDirection direction,
                          float rounding) {
    // An empty or fully transparent fill adds no geometry. Amounts above 1 are cut to 1 below, so
    // a fill never leaves its rectangle.
    if (amount <= 0.0f || color.a <= 0.0f) {
        return;
    }
    if (direction == FillDirection::Radial) {
        PaintSweep(rect, color, std::min(amount, 1.0f));
        return;
    }
    const ScreenRect part = FilledPart(rect, std::min(amount, 1.0f), direction);
    // Target y runs down: the screen rectangle's top is its smaller target y.
    const glm::vec2 topLeft = ToTarget({part.Min.x, part.Max.y});
    const glm::vec2 bottomRight = ToTarget({part.Max.x, part.Min.y});
    _drawList->AddRectFilled(ImPoint(topLeft), ImPoint(bottomRight), Packed(color), rounding * _scale.y);
}

void UiPainter::PaintSweep(const ScreenRect& rect, glm::vec4 color, float amount) {
    const glm::vec2 topLeft = ToTarget({rect.Min.x, rect.Max.y});
    const glm::vec2 bottomRight = ToTarget({rect.Max.x, rect.Min.y});
    const glm::vec2 centre = (topLeft + bottomRight) * 0.5f;
    const glm::vec2 size = bottomRight - topLeft;
    const float radius = std::min(size.x, size.y) * 0.5f;
    // One fan from the centre, plus a rim one pixel wide that fades out, as the draw list's own
    // anti-aliased fills have; target y runs down, so growing angles turn clockwise on screen.
    constexpr float Turn = 2.0f * std::numbers::pi_v<float>;
    constexpr float SegmentsPerTurn = 96.0f;
    constexpr float Rim = 0.5f;
    // A quarter sweep takes 24 segments of 3.75 degrees each; very small sweeps still get 2.
    const int segments = std::max(2, static_cast<int>(std::ceil(amount * SegmentsPerTurn)));
    const ImU32 solid = Packed(color);
    // The rim keeps the colour and loses only its alpha, so it fades out without darkening.
    const ImU32 clear = solid & ~IM_COL32_A_MASK;
    // Solid shapes sample the white pixel of the font texture, which leaves their vertex colour
    // unchanged.
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    // The reserved counts must match what is written below: three triangles per segment, the
    // centre, and two vertices at each of segments + 1 angles. A quarter sweep needs 216 indices
    // and 51 vertices.
    _drawList->PrimReserve(segments * 9, 1 + (segments + 1) * 2);
    // Read after the reservation, because reserving can start a new vertex offset and set this
    // index back to zero.
    const auto first = static_cast<unsigned int>(_drawList->_VtxCurrentIdx);
    _drawList->PrimWriteVtx(ImPoint(centre), uv, solid);
    for (int index = 0; index <= segments; ++index) {
        // Taking off a quarter turn starts the sweep at the top: the first direction is (0, -1),
        // which is up in target pixels. Half a sweep ends at (0, 1), the bottom.
        const float angle =
            (static_cast<float>(index) / static_cast<float>(segments) * amount - 0.25f) * Turn;
        const glm::vec2 direction(std::cos(angle), std::sin(angle));
        _drawList->PrimWriteVtx(ImPoint(centre + direction * std::max(radius - Rim, 0.0f)), uv, solid);
        _drawList->PrimWriteVtx(ImPoint(centre + direction * (radius + Rim)), uv, clear);
    }
    for (unsigned int index = 0; index < static_cast<unsigned int>(segments); ++index) {
        // After the centre, the vertices lie in pairs of inner and outer, so the next angle's pair
        // starts two further on.
        const unsigned int inner = first + 1 + index * 2;
        const unsigned int outer = inner + 1;
        const unsigned int nextInner = inner + 2;
        const unsigned int nextOuter = inner + 3;
        // The first triangle is the solid wedge from the centre; the other two form the fading rim
        // outside it.
        for (const unsigned int vertex :
             {first, inner, nextInner, inner, outer, nextOuter, inner, nextOuter, nextInner}) {
            _drawList->PrimWriteIdx(static_cast<ImDrawIdx>(vertex));
        }
    }
}

void UiPainter::PaintText(std::span<const TextRun> runs, const ScreenRect& rect, TextAlignment alignment,
                          bool wrap) {
    for (const PlacedText& placed : TextLayout(_fonts).Arrange(runs, rect, alignment, wrap)) {
        const float size = placed.Size * _scale.y;
        const glm::vec2 baseline = ToTarget(placed.Baseline);
        // The layout gives baselines, but the draw list places text by its top edge, so the ascent
        // is taken off in target pixels.
        const glm::vec2 top(baseline.x, baseline.y - _fonts.Ascent(placed.Size) * _scale.y);
        if (!placed.Icon.empty()) {
            _icons.Draw(*_drawList, placed.Icon, top, size, placed.Color);
            continue;
        }
        // The font is picked for the size in target pixels, while the layout was measured in
        // screen pixels. Passing the end pointer means the text needs no closing null.
        _drawList->AddText(&_fonts.FontFor(size), size, ImPoint(top), Packed(placed.Color),
                           placed.Text.data(), placed.Text.data() + placed.Text.size());
    }
}

} // namespace roomfall
