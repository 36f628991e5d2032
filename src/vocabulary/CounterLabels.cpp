/*
 * Writes one number to a whole group of labels found by tag.
 */
#include "vocabulary/CounterLabels.h"

#include "platform/math/NumberText.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"

#include <cmath>

namespace roomfall {

void ShowCounters(const Scene& scene, std::string_view tag, float value) {
    // The text is built once for all labels; 12.9 shows as 12. Tagged objects without a label are
    // passed over.
    const std::string text = ShortestText(std::floor(value));
    for (GameObject* counter : scene.FindAllWithTag(tag)) {
        if (auto* label = counter->GetComponent<TextLabel>()) {
            label->SetText(text);
        }
    }
}

} // namespace roomfall
