/*
 * Handles the price of a shop card: the cost is written to the label once at creation, and each
 * tick recolours it against the cash read from the wallet. A derived card's Buy does the selling
 * with CanAfford and Pay and lowers _limit, then hands over to the Buy here, which destroys the
 * card's object at a limit of zero.
 */
#include "progression/ShopCard.h"

#include "platform/math/NumberText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerController.h"
#include "player/Wallet.h"
#include "vocabulary/SavedProgress.h"

namespace roomfall {

void ShopCard::Describe(TypeBuilder& type) {
    type.Field("_limit", &ShopCard::_limit)
        .Within(0, 1000)
        .Field("_costValue", &ShopCard::_costValue)
        .Within(0, 1000000)
        .Field("_costUI", &ShopCard::_costUI)
        .Field("_colorNoCash", &ShopCard::_colorNoCash)
        .Method("Buy", &ShopCard::Buy);
}

void ShopCard::OnCreate() {
    ShowCost(ShortestText(_costValue));
}

void ShopCard::Buy() {
    if (_limit == 0) {
        GetScene().Destroy(Owner());
    }
}

bool ShopCard::CanAfford() const {
    return Wallet(GetScene()).Cash() >= _costValue;
}

void ShopCard::Pay() {
    Wallet(GetScene()).SpendCash(_costValue);
}

void ShopCard::OnTick() {
    ShowAffordable();
}

void ShopCard::ShowCost(const std::string& text) {
    if (TextLabel* label = _costUI.Get()) {
        label->SetText(text);
    }
    ShowAffordable();
}

void ShopCard::ShowAffordable() {
    TextLabel* label = _costUI.Get();
    if (!label) {
        return;
    }
    // The label's own colour has to be read before the first SetColor, or the no-cash tint would
    // be kept as the normal colour.
    if (!_colorCanBuy) {
        _colorCanBuy = label->Color();
    }
    label->SetColor(CanAfford() ? *_colorCanBuy : _colorNoCash);
}

PlayerController* ShopCard::Player() {
    if (!_player) {
        _player = GetScene().FindObjectOfType<PlayerController>(true);
    }
    return _player.Get();
}

} // namespace roomfall
