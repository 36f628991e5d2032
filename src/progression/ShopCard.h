#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <string>

namespace roomfall {

class PlayerController;
class TextLabel;
class TypeBuilder;

// A card of the in-level shop panel, bought by a tap on it: it sells its goods for cash (the
// store's "player_cash") as often as its limit allows, and disappears once sold out. A tap without
// enough cash buys nothing.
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

    // Whether the store's cash covers the price; cash equal to the price is enough.
    bool CanAfford() const;
    // Takes the price off the player's cash.
    void Pay();
    void ShowCost(const std::string& text);
    PlayerController* Player();

    int _limit = 1;
    float _costValue = 0.0f;
    Ref<TextLabel> _costUI;

private:
    Ref<PlayerController> _player;
};

} // namespace roomfall
