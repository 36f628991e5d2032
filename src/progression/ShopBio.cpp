/*
 * OnCreate records the row's original colours and base price, then shows the price and level for
 * the saved value. Buy takes the price from the wallet, stores the raised value, works out the
 * next price and has every row refresh. Rows share the wallet and the settings store, so one
 * purchase can change how the others look.
 */
#include "progression/ShopBio.h"


#include "platform/math/NumberText.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/Wallet.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"

#include <cmath>

namespace roomfall {

void ShopBio::Describe(TypeBuilder& type) {
    type.Field("_upgradeName", &ShopBio::_upgradeName)
        .Required()
        .Field("_upgradeStep", &ShopBio::_upgradeStep)
        .Within(1, 1000)
        .Field("_upgradeStepCost", &ShopBio::_upgradeStepCost)
        .Within(0, 10000)
        .Field("_cost", &ShopBio::_cost)
        .Within(0, 1000000)
        .Field("_upgradeMax", &ShopBio::_upgradeMax)
        .Within(0, 100000)
        .Field("_costText", &ShopBio::_costText)
        .Required()
        .Field("_level", &ShopBio::_level)
        .Required()
        .Method("Buy", &ShopBio::Buy);
}

// The value scales the surcharge linearly and the result is rounded down. With base 25, step cost
// 10 and value 5, the share is 0.5, the sum is 37.5 and the price is 37.
float ShopBio::PriceFor(float base, int stepCost, float value) {
    const float share = value * static_cast<float>(stepCost) / 100.0f;
    const float price = base + base * share;
    return std::floor(price);
}

// The colours have to be collected before the first Refresh, or dimmed ones would be recorded as
// the originals.
void ShopBio::OnCreate() {
    std::vector<Image*> images;
    Owner().GetComponentsInChildren(images, true);
    for (Image* image : images) {
        _images.push_back({*image, image->Color()});
    }
    std::vector<TextLabel*> texts;
    Owner().GetComponentsInChildren(texts, true);
    for (TextLabel* text : texts) {
        _texts.push_back({*text, text->Color()});
    }
    // The base price is saved first because the next lines overwrite _cost with the current price.
    _defaultCost = _cost;
    const float value = GetScene().Services().Store.GetFloat(_upgradeName);
    _cost = PriceFor(_defaultCost, _upgradeStepCost, value);
    ShowCost();
    ShowValue(value);
    // Comes after ShowValue, which may hide the price label and so close the row that Refresh
    // looks at.
    Refresh();
}

void ShopBio::OnEnable() {
    Refresh();
}

void ShopBio::Refresh() {
    // A closed row is not dimmed, however little bio there is.
    _dimmed = IsOpen() && Wallet(GetScene()).Bio() < _cost;
    const float opacity = _dimmed ? DimmedOpacity : 1.0f;
    auto show = [opacity](auto& parts) {
        for (auto& [part, color] : parts) {
            if (auto* shown = part.Get()) {
                // Opacity is applied to the recorded colour, not the one on screen, so repeated
                // refreshes do not fade the row further. An alpha of 0.8 becomes 0.28 when dimmed
                // and 0.8 again when bright.
                shown->SetColor(glm::vec4(color.r, color.g, color.b, color.a * opacity));
            }
        }
    };
    show(_images);
    show(_texts);
}

bool ShopBio::IsOpen() const {
    const TextLabel* price = _costText.Get();
    return price && price->Owner().ActiveSelf();
}

void ShopBio::Buy() {
    SettingsStore& store = GetScene().Services().Store;
    Wallet wallet(GetScene());
    // Dimming only changes the colours, so a press on a row that is closed or too expensive is
    // turned away here, before anything is spent or stored.
    if (wallet.Bio() < _cost || !IsOpen()) {
        return;
    }
    wallet.SpendBio(_cost);
    const float value = store.GetFloat(_upgradeName) + static_cast<float>(_upgradeStep);
    store.SetFloat(_upgradeName, value);
    // A purchase in the menu is made durable at once.
    store.Flush();
    // Computed from the base price; starting from the current one would compound the increases.
    _cost = PriceFor(_defaultCost, _upgradeStepCost, value);
    ShowCost();
    ShowValue(value);
    for (ShopBio* row : GetScene().FindObjectsOfType<ShopBio>(true)) {
        row->Refresh();
    }
}

void ShopBio::ShowValue(float value) {
    TextLabel& level = *_level;
    // The comparison is exact, which whole-number steps allow: with a maximum of 100 and a step of
    // 5, 95 + 5 matches it.
    if (value == _upgradeMax) {
        level.SetText("MAX");
        // Hiding the label also makes IsOpen false, which blocks further purchases.
        _costText->Owner().SetActive(false);
        return;
    }
    level.SetText("+" + ShortestText(value) + "%");
}

void ShopBio::ShowCost() {
    _costText->SetText(ShortestText(_cost));
}

const TextLabel& ShopBio::CostLabel() const {
    return *_costText;
}

} // namespace roomfall
