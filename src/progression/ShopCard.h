#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace roomfall {

class PlayerController;
class TextLabel;
class TypeBuilder;

// A card of the in-level shop panel, bought by a tap on it: it sells its goods for cash (the
// store's "player_cash") as often as its limit allows, and disappears once sold out. A tap without
// enough cash buys nothing, and the price says so beforehand: shown in the no-cash colour, and in
// the price label's own colour when the cash covers it, checked on every frame the panel shows.
class ShopCard : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // The derived cards sell first and then call this, which removes a sold-out card.
    virtual void Buy();

    int Limit() const { return _limit; }
    float Cost() const { return _costValue; }

protected:
    // The price label shows the price as the scene sets it.
    void OnCreate() override;

    // Colours the price for the cash the store holds now.
    void OnTick() override;

    // Whether the store's cash covers the price; cash equal to the price is enough.
    bool CanAfford() const;
    // Takes the price off the player's cash.
    void Pay();
    // Shows the price, coloured for the cash the store holds.
    void ShowCost(const std::string& text);
    PlayerController* Player();

    int _limit = 1;
    float _costValue = 0.0f;
    Ref<TextLabel> _costUI;

private:
    void ShowAffordable();

    glm::vec4 _colorNoCash{1.0f, 0.3f, 0.3f, 1.0f};
    // The price label's own colour, taken when the price is first shown.
    std::optional<glm::vec4> _colorCanBuy;
    Ref<PlayerController> _player;
};

} // namespace roomfall
