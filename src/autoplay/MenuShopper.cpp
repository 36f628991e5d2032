/*
 * Picks the name of the next button to press from the weapon cards and bio rows it finds in a
 * scene; the pressing is left to the caller. NextPress asks the gun side first and turns to the
 * bio side only when that yields no press, so under All the bio waits until guns are settled.
 * Apart from the generator's state nothing is kept between calls: each call reads the store and
 * the cards afresh, so a press has to take effect before the next call can give a different gun
 * answer.
 */
#include "autoplay/MenuShopper.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "progression/ShopBio.h"
#include "progression/WeaponShopCard.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <algorithm>
#include <array>
#include <vector>

namespace roomfall {

namespace {

// Names and Policies are paired by position, so both must keep the same order and length: "guns"
// is found at index 1, and Policies[1] is Guns.
constexpr std::array<std::string_view, 4> Names{"save", "guns", "bio", "all"};
constexpr std::array Policies{ShopPolicy::Save, ShopPolicy::Guns, ShopPolicy::Bio, ShopPolicy::All};

// The name of the button a price label belongs to: its own object's or the nearest parent's.
std::optional<std::string> ButtonName(const TextLabel& label) {
    for (const GameObject* object = &label.Owner(); object; object = object->Parent()) {
        if (object->GetComponent<Button>()) {
            return object->Name();
        }
    }
    return std::nullopt;
}

} // namespace

std::span<const std::string_view> ShopPolicyNames() {
    return Names;
}

// The match is exact and case-sensitive; an unknown name gives nullopt rather than a default
// policy.
std::optional<ShopPolicy> ShopPolicyNamed(std::string_view name) {
    const auto found = std::ranges::find(Names, name);
    if (found == Names.end()) {
        return std::nullopt;
    }
    return Policies[static_cast<std::size_t>(found - Names.begin())];
}

MenuShopper::MenuShopper(std::uint64_t seed, ShopPolicy policy) : _random(seed), _policy(policy) {
}

std::optional<std::string> MenuShopper::NextPress(const Scene& scene) {
    if (_policy == ShopPolicy::Guns || _policy == ShopPolicy::All) {
        if (std::optional<std::string> press = NextGunPress(scene)) {
            return press;
        }
    }
    if (_policy == ShopPolicy::Bio || _policy == ShopPolicy::All) {
        return NextBioPress(scene);
    }
    return std::nullopt;
}

std::optional<std::string> MenuShopper::NextGunPress(const Scene& scene) const {
    const SettingsStore& store = scene.Services().Store;
    const float cash = store.GetFloat(PlayerCashKey);
    const WeaponShopCard* buy = nullptr;
    const WeaponShopCard* best = nullptr;
    for (const WeaponShopCard* card : scene.FindObjectsOfType<WeaponShopCard>()) {
        const WeaponData& gun = card->Weapon();
        if (card->IsLocked()) {
            continue;
        }
        // A gun that costs nothing is the one every player starts with, not a purchase.
        if (!card->IsOwned() && gun.Cost > 0 && static_cast<float>(gun.Cost) <= cash &&
            (!buy || gun.Cost > buy->Weapon().Cost)) {
            // The strict comparison keeps the first card found among equal prices. With 500 cash
            // and unowned guns at 200, 450 and 600, the 450 one is chosen.
            buy = card;
        }
        if (card->IsOwned() && (!best || gun.Cost > best->Weapon().Cost)) {
            best = card;
        }
    }
    // A purchase goes before equipping, so the gun to equip is judged only once nothing more can
    // be bought.
    if (buy) {
        return ButtonName(buy->CostLabel());
    }
    // Equipping the dearest gun owned, unless it is the one the card shows equipped.
    if (best && !best->IsEquipped()) {
        return ButtonName(best->CostLabel());
    }
    return std::nullopt;
}

std::optional<std::string> MenuShopper::NextBioPress(const Scene& scene) {
    const float bio = scene.Services().Store.GetFloat(PlayerBioKey);
    std::vector<const ShopBio*> cheapest;
    for (const ShopBio* row : scene.FindObjectsOfType<ShopBio>()) {
        if (!row->IsOpen() || row->Cost() > bio) {
            continue;
        }
        // The list holds rows of a single price: costs of 30, 20 and 20 in turn first keep the 30,
        // then drop it and end with both 20s.
        if (!cheapest.empty() && row->Cost() < cheapest.front()->Cost()) {
            cheapest.clear();
        }
        if (cheapest.empty() || row->Cost() == cheapest.front()->Cost()) {
            cheapest.push_back(row);
        }
    }
    if (cheapest.empty()) {
        return std::nullopt;
    }
    const int pick = _random.Range(0, static_cast<int>(cheapest.size()));
    return ButtonName(cheapest[static_cast<std::size_t>(pick)]->CostLabel());
}

} // namespace roomfall
