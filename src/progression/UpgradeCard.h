#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace roomfall {

class Image;
class TextLabel;
class TypeBuilder;
class UpgradeData;
class UpgradesController;

// One card slot of the level-up screen. The offer puts an upgrade on it, switches it on so that it
// slides in from the right, makes it clickable once every card is in place, and after the choice
// slides the others out to the left. The card shows the upgrade's frame colour, icon, title and
// description; where the description holds "#", the total value the player will have after taking
// the upgrade shows there in green, two points larger. The motions run in real time, since the
// game stands still while an offer is open.
class UpgradeCard : public Behaviour {
public:
    static constexpr float SlideInDistance = 2500.0f;
    static constexpr float SlideOutDistance = 2000.0f;
    static constexpr float SlideInArrive = 25.0f;
    static constexpr float SlideOutArrive = 50.0f;
    // Each frame closes this much of the remaining way per second of real time.
    static constexpr float SlideRate = 10.0f;

    static void Describe(TypeBuilder& type);

    // "#" in `description` replaced, in one pass, by the green highlighted `total`.
    static std::string HighlightValue(const std::string& description, float total, float fontSize);

    void SetCard(const UpgradeData& data);
    // On: shows the card and slides it in; off: hides it.
    void SwitchStateCard(bool on);
    // Shows the texts and lets a tap choose the card.
    void ReadyToClick();
    // The card's tap: chooses it when it is clickable.
    void Select();
    void ClickableOff() { _isClickable = false; }
    // Slides the card out to the left and hides it, back at its place for the next offer.
    void Disable();
    Routine PrepareToDeactive();

    // The card has finished sliding in (also true once it was switched off).
    bool IsActive() const { return _isActive; }
    bool IsClickable() const { return _isClickable; }
    const UpgradeData* Data() const { return _data; }

private:
    Routine PrepareToActive();
    void ShowTexts(bool shown);
    void MoveToward(glm::vec2 target);
    // The card's place on the offer screen, taken from where it stands the first time it moves:
    // a slide cut short by the offer's close leaves the next offer's card in its place all the same.
    glm::vec2 RestPosition();
    glm::vec2 Position() const;
    void SetPosition(glm::vec2 position);

    Ref<Image> _frameInfo;
    Ref<Image> _frame;
    Ref<TextLabel> _icon;
    Ref<TextLabel> _title;
    Ref<TextLabel> _description;
    Ref<GameObject> _tags;
    // The tag of the row that stays when a new card is shown; the other tags go.
    Ref<GameObject> _tag;
    const UpgradeData* _data = nullptr;
    Ref<UpgradesController> _controller;
    std::optional<glm::vec2> _rest;
    bool _isActive = false;
    bool _isClickable = false;
};

} // namespace roomfall
