#include "platform/render/UiPainter.h"

#include "platform/graphics/Camera.h"
#include "platform/graphics/WorldText.h"
#include "platform/render/FontSet.h"
#include "platform/render/IconAtlas.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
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
        rect.Max.x = rect.Min.x + size.x * amount;
        break;
    case FillDirection::RightToLeft:
        rect.Min.x = rect.Max.x - size.x * amount;
        break;
    case FillDirection::BottomToTop:
        rect.Max.y = rect.Min.y + size.y * amount;
        break;
    case FillDirection::TopToBottom:
        rect.Min.y = rect.Max.y - size.y * amount;
        break;
    case FillDirection::Radial:
        break;
    }
    return rect;
}

} // namespace

glm::vec2 UiPainter::ToTarget(glm::vec2 screenPoint) const {
    return {screenPoint.x * _scale.x, (_screenSize.y - screenPoint.y) * _scale.y};
}

void UiPainter::Paint(const Scene& scene, const Camera* camera, ImDrawList& drawList, glm::vec2 targetSize) {
    _drawList = &drawList;
    _screenSize = scene.ScreenSize();
    _scale = targetSize / _screenSize;
    if (camera) {
        PaintWorldTexts(scene, *camera);
    }
    CollectInDrawOrder(scene, _rects);
    for (const UiRect* rect : _rects) {
        PaintWidget(*rect);
    }
}

void UiPainter::PaintWorldTexts(const Scene& scene, const Camera& camera) {
    // Pixels per world unit at a distance of 1 along the view.
    const float pixelsPerUnit = camera.ProjectionMatrix()[1][1] * _screenSize.y * 0.5f;
    scene.ForEachComponentOfFinalType<WorldText>([&](const WorldText& text) {
        const glm::vec3 screen = camera.WorldToScreen(text.GetTransform().Position());
        if (!text.Enabled() || screen.z < camera.NearClip()) {
            return;
        }
        std::vector<TextRun> runs = RichTextParser(text.Color(), text.Size()).Parse(text.Text());
        for (TextRun& run : runs) {
            run.Size *= pixelsPerUnit / screen.z;
        }
        const glm::vec2 point(screen.x, screen.y);
        PaintText(runs, {point, point}, TextAlignment::Center, false);
    });
}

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
    PaintFill(rect, slider.BackgroundColor(), 1.0f, FillDirection::LeftToRight, 0.0f);
    if (slider.DrawsOwnFill()) {
        PaintFill(rect, slider.FillColor(), slider.NormalizedValue(), slider.Direction(), 0.0f);
    }
}

void UiPainter::PaintLabel(const TextLabel& label, const ScreenRect& rect, float scale) {
    std::vector<TextRun> runs = label.RichText()
                                    ? RichTextParser(label.Color(), label.FontSize()).Parse(label.Text())
                                    : std::vector<TextRun>{{label.Text(), label.Color(), label.FontSize()}};
    for (TextRun& run : runs) {
        run.Size *= scale;
    }
    PaintText(runs, rect, label.Alignment(), label.Wraps());
}

void UiPainter::PaintFill(const ScreenRect& rect, glm::vec4 color, float amount, FillDirection direction,
                          float rounding) {
    if (amount <= 0.0f || color.a <= 0.0f) {
        return;
    }
    const ImU32 packed = Packed(color);
    if (direction != FillDirection::Radial || amount >= 1.0f) {
        const ScreenRect part = FilledPart(rect, std::min(amount, 1.0f), direction);
        // Target y runs down: the screen rectangle's top is its smaller target y.
        const glm::vec2 topLeft = ToTarget({part.Min.x, part.Max.y});
        const glm::vec2 bottomRight = ToTarget({part.Max.x, part.Min.y});
        _drawList->AddRectFilled(ImPoint(topLeft), ImPoint(bottomRight), packed, rounding * _scale.y);
        return;
    }
    // A sweep clockwise from the top, cut to the rectangle, in slices of at most a quarter turn
    // so each slice is convex.
    const glm::vec2 topLeft = ToTarget({rect.Min.x, rect.Max.y});
    const glm::vec2 bottomRight = ToTarget({rect.Max.x, rect.Min.y});
    const glm::vec2 centre = (topLeft + bottomRight) * 0.5f;
    const float radius = glm::length(bottomRight - topLeft) * 0.5f;
    constexpr float QuarterTurn = std::numbers::pi_v<float> * 0.5f;
    const float start = -QuarterTurn;
    const float end = start + amount * 4.0f * QuarterTurn;
    // Feathered edges would show as seams between the slices.
    const ImDrawListFlags flags = _drawList->Flags;
    _drawList->Flags &= ~ImDrawListFlags_AntiAliasedFill;
    _drawList->PushClipRect(ImPoint(topLeft), ImPoint(bottomRight), true);
    for (float from = start; from < end; from += QuarterTurn) {
        _drawList->PathLineTo(ImPoint(centre));
        _drawList->PathArcTo(ImPoint(centre), radius, from, std::min(from + QuarterTurn, end));
        _drawList->PathFillConvex(packed);
    }
    _drawList->PopClipRect();
    _drawList->Flags = flags;
}

void UiPainter::PaintText(std::span<const TextRun> runs, const ScreenRect& rect, TextAlignment alignment,
                          bool wrap) {
    for (const PlacedText& placed : TextLayout(_fonts).Arrange(runs, rect, alignment, wrap)) {
        const float size = placed.Size * _scale.y;
        const glm::vec2 baseline = ToTarget(placed.Baseline);
        const glm::vec2 top(baseline.x, baseline.y - _fonts.Ascent(placed.Size) * _scale.y);
        if (!placed.Icon.empty()) {
            _icons.Draw(*_drawList, placed.Icon, top, size, placed.Color);
            continue;
        }
        _drawList->AddText(&_fonts.FontFor(size), size, ImPoint(top), Packed(placed.Color),
                           placed.Text.data(), placed.Text.data() + placed.Text.size());
    }
}

} // namespace roomfall
