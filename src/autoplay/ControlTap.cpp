/*
 * Finds a spot to tap on a named button: ControlTapPoint walks the scene's buttons, and
 * UncoveredPoint hit-tests up to sixteen grid points on a match until one answers with that very
 * button.
 */
#include "autoplay/ControlTap.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiDrawOrder.h"
#include "platform/ui/UiRect.h"

#include <array>
#include <glm/common.hpp>

namespace roomfall {

namespace {

// Fractions of a control's rectangle tried after its middle, from the middle outward.
constexpr std::array<float, 4> GridFractions{0.5f, 0.25f, 0.75f, 0.1f};

std::optional<glm::vec2> UncoveredPoint(const Scene& scene, const Button& button, const ScreenRect& rect) {
    const ScreenRect screen{glm::vec2(0.0f), scene.ScreenSize()};
    for (const float fy : GridFractions) {
        for (const float fx : GridFractions) {
            // Whole pixels, so a recording of the tap is exact.
            const glm::vec2 point = glm::round(rect.Min + rect.Size() * glm::vec2(fx, fy));
            // Rounding can push a point off a small or fractional rectangle, so it is checked
            // again before the hit test.
            if (rect.Contains(point) && screen.Contains(point) && ButtonAt(scene, point) == &button) {
                return point;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<glm::vec2> ControlTapPoint(const Scene& scene, const std::string& control) {
    std::optional<glm::vec2> found;
    scene.ForEachObjectOfType<Button>([&](const Button& button) {
        // A match whose points are all covered leaves found empty, so a later button of the same
        // name still gets its turn.
        if (found || button.Owner().Name() != control || !button.IsActiveAndEnabled()) {
            return;
        }
        if (const UiRect* rect = button.Owner().GetComponent<UiRect>()) {
            found = UncoveredPoint(scene, button, rect->Rect());
        }
    });
    return found;
}

} // namespace roomfall
