/*
 * Drives one upgrade card through an offer. SetCard fills it from a record and clears both flags,
 * SwitchStateCard(true) starts the slide-in whose end sets _isActive, and ReadyToClick then opens
 * the card to Select, which passes it and its record to the controller. PrepareToDeactive slides
 * it out, puts it back at its rest place and switches the object off. Both slides move through
 * MoveToward, which uses unscaled time, so they go on at a time scale of zero.
 */
#include "progression/UpgradeCard.h"

#include "platform/math/NumberText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextParser.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"
#include "progression/UpgradesController.h"
#include "vocabulary/UpgradeData.h"

#include <algorithm>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace roomfall {

namespace {

// Switches the whole object that holds the component, not just the component; an empty ref is
// skipped.
void Show(const auto& ref, bool shown) {
    if (auto* target = ref.Get()) {
        target->Owner().SetActive(shown);
    }
}

} // namespace

void UpgradeCard::Describe(TypeBuilder& type) {
    type.Field("_frameInfo", &UpgradeCard::_frameInfo)
        .Field("_frame", &UpgradeCard::_frame)
        .Field("_icon", &UpgradeCard::_icon)
        .Field("_title", &UpgradeCard::_title)
        .Field("_description", &UpgradeCard::_description)
        .Field("_tags", &UpgradeCard::_tags)
        .Field("_tag", &UpgradeCard::_tag)
        .Method("Select", &UpgradeCard::Select);
}

std::string UpgradeCard::HighlightValue(const std::string& description, float total, float fontSize) {
    const std::string highlight = "<color=#00FF00><size=" + ShortestText(fontSize + 2.0f) + ">" +
                                  ShortestText(total) + "</size></color>";
    // The result is built letter by letter and the inserted part is not scanned again, because its
    // colour tag contains a '#' of its own. With a font size of 20 the value is set at size 22.
    std::string text;
    for (char letter : description) {
        if (letter == '#') {
            text += highlight;
        } else {
            text += letter;
        }
    }
    return text;
}

void UpgradeCard::SetCard(const UpgradeData& data) {
    // A card dealt a record waits for its slide-in before it counts as in place. A card chosen in
    // the last offer still reads as in place from its hiding; an offer of that card alone would
    // otherwise be made clickable before it shows, then never again, and stay open for good.
    _isActive = false;
    _isClickable = false;
    _data = &data;
    if (Image* frame = _frame.Get()) {
        // A Frame text that yields no colour leaves the frame's present colour in place.
        if (auto color = RichTextParser::ParseColor(data.Frame)) {
            frame->SetColor(*color);
        }
    }
    if (TextLabel* icon = _icon.Get()) {
        icon->SetText(data.Icon);
    }
    if (TextLabel* title = _title.Get()) {
        title->SetText(data.Title);
    }
    if (TextLabel* description = _description.Get()) {
        description->SetText(data.Description);
        // With a Value of zero or less the plain description stands. Otherwise the total counts
        // this take too: a Value of 10 at level 2 shows 10 * 3 = 30, and without a player the
        // level counts as 0.
        if (data.Value > 0.0f) {
            const PlayerController* player = GetScene().FindObjectOfType<PlayerController>(true);
            const int level = player ? player->GetUpgradeLevel(data) : 0;
            description->SetText(HighlightValue(data.Description, data.Value * static_cast<float>(level + 1),
                                                description->FontSize()));
        }
    }
    if (GameObject* tags = _tags.Get()) {
        for (std::size_t index = 0; index < tags->ChildCount(); ++index) {
            if (GameObject& tag = tags->Child(index); &tag != _tag.Get()) {
                GetScene().Destroy(tag);
            }
        }
    }
}

// Flags and texts are the inverse of `on`: a card switched on begins as not in place, not
// clickable and without texts, while one switched off reads as in place.
void UpgradeCard::SwitchStateCard(bool on) {
    _isActive = !on;
    _isClickable = !on;
    ShowTexts(!on);
    if (GameObject* tags = _tags.Get()) {
        tags->SetActive(!on);
    }
    Show(_frameInfo, !on);
    Owner().SetActive(on);
    if (on) {
        StartRoutine(PrepareToActive());
    }
}

void UpgradeCard::ReadyToClick() {
    _isActive = false;
    _isClickable = true;
    ShowTexts(true);
    Show(_frameInfo, true);
}

void UpgradeCard::Select() {
    // A tap during the slide-in, or after ClickableOff, ends here.
    if (!_isClickable || !_data) {
        return;
    }
    if (!_controller) {
        _controller = GetScene().FindObjectOfType<UpgradesController>(true);
    }
    if (UpgradesController* controller = _controller.Get()) {
        controller->Selected(*this, *_data);
    }
}

void UpgradeCard::Disable() {
    StartRoutine(PrepareToDeactive());
}

void UpgradeCard::ShowTexts(bool shown) {
    Show(_title, shown);
    Show(_description, shown);
}

glm::vec2 UpgradeCard::RestPosition() {
    if (!_rest) {
        _rest = Position();
    }
    return *_rest;
}

glm::vec2 UpgradeCard::Position() const {
    const auto* rect = Owner().GetComponent<UiRect>();
    return rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
}

void UpgradeCard::SetPosition(glm::vec2 position) {
    if (auto* rect = Owner().GetComponent<UiRect>()) {
        rect->SetAnchoredPosition(position);
    }
}

void UpgradeCard::MoveToward(glm::vec2 target) {
    // Each call covers a share of the way left: a frame of 0.016 s at rate 10 closes 0.16 of it.
    // The clamp keeps a frame longer than 0.1 s from carrying the card past its target.
    const float step = std::clamp(GetScene().GetTime().UnscaledDeltaTime() * SlideRate, 0.0f, 1.0f);
    SetPosition(glm::mix(Position(), target, step));
}

Routine UpgradeCard::PrepareToActive() {
    // The rest place has to be asked for before the card is moved aside, since the first request
    // stores the current position.
    const glm::vec2 rest = RestPosition();
    SetPosition(rest + glm::vec2(SlideInDistance, 0.0f));
    ShowTexts(false);
    // The steps shrink as the card comes near, so the loop stops within SlideInArrive and the card
    // is then set exactly on its place.
    while (glm::distance(Position(), rest) > SlideInArrive) {
        MoveToward(rest);
        co_await NextFrame{};
    }
    SetPosition(rest);
    _isActive = true;
}

Routine UpgradeCard::PrepareToDeactive() {
    const glm::vec2 rest = RestPosition();
    const glm::vec2 target = rest - glm::vec2(SlideOutDistance, 0.0f);
    ShowTexts(false);
    while (glm::distance(Position(), target) > SlideOutArrive) {
        co_await NextFrame{};
        MoveToward(target);
    }
    SetPosition(rest);
    Owner().SetActive(false);
}

} // namespace roomfall
