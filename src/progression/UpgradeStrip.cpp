/*
 * Keeps the row of taken upgrades. Add looks the record up by its address, copies the template for
 * a kind not shown yet and has Place lay out the row again, then raises the count and writes it on
 * the entry. A repeated take changes only the count, since the row keeps its length.
 */
#include "progression/UpgradeStrip.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "vocabulary/UpgradeData.h"

#include <algorithm>

namespace roomfall {

void UpgradeStrip::Describe(TypeBuilder& type) {
    type.Field("_spacing", &UpgradeStrip::_spacing)
        .Within(0, 100)
        .Field("_entry", &UpgradeStrip::_entry)
        .Required();
}

std::string UpgradeStrip::CountText(int count) {
    return count > 1 ? "x" + std::to_string(count) : "";
}

void UpgradeStrip::Add(const UpgradeData& data) {
    const UiRect* entryTemplate = _entry.Get();
    if (!entryTemplate) {
        return;
    }
    auto entry = std::ranges::find(_entries, &data, &Entry::Data);
    if (entry == _entries.end()) {
        GameObject& object = GetScene().Instantiate(entryTemplate->Owner(), &Owner());
        if (GameObject* frame = object.FindChild("Frame")) {
            if (auto* image = frame->GetComponent<Image>()) {
                if (auto color = RichTextParser::ParseColor(data.Frame)) {
                    image->SetColor(*color);
                }
            }
        }
        if (GameObject* picture = object.FindChild("Picture")) {
            if (auto* label = picture->GetComponent<TextLabel>()) {
                label->SetText(data.Icon);
            }
        }
        object.SetActive(true);
        // The count starts at 0 because the shared step below adds the take for new and old
        // entries alike.
        _entries.push_back({&data, 0, &object});
        // push_back can move the vector's storage, so the iterator is taken afresh.
        entry = _entries.end() - 1;
        Place();
    }
    ++entry->Count;
    if (GameObject* count = entry->Object->FindChild("Count")) {
        if (auto* label = count->GetComponent<TextLabel>()) {
            label->SetText(CountText(entry->Count));
        }
    }
}

void UpgradeStrip::Place() {
    const UiRect* entryTemplate = _entry.Get();
    const auto* strip = Owner().GetComponent<UiRect>();
    if (!entryTemplate || !strip) {
        return;
    }
    // An entry is its frame and the count beside it; the template's size is the whole of it.
    const float width = entryTemplate->Size().x;
    const glm::vec2 start = entryTemplate->AnchoredPosition();
    float step = width + _spacing;
    // Place is called right after an entry is added, so size() - 1 cannot wrap below zero.
    const auto gaps = static_cast<float>(_entries.size() - 1);
    // With a strip 200 wide, start 0, width 40, spacing 4 and six entries, the row would end at 40
    // + 44 * 5 = 260; the step becomes 160 / 5 = 32 and the last entry ends at 200. A single entry
    // has no gaps and skips the division.
    if (gaps > 0.0f && start.x + width + step * gaps > strip->Size().x) {
        step = std::max(0.0f, (strip->Size().x - start.x - width) / gaps);
    }
    for (std::size_t index = 0; index < _entries.size(); ++index) {
        if (auto* rect = _entries[index].Object->GetComponent<UiRect>()) {
            rect->SetAnchoredPosition({start.x + step * static_cast<float>(index), start.y});
        }
    }
}

} // namespace roomfall
