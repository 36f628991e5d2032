#pragma once

#include "platform/random/Random.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace roomfall {

class Scene;

// What the autopilot buys in the menu between levels.
enum class ShopPolicy {
    // Nothing: cash and bio are kept.
    Save,
    // Guns only: the dearest gun for sale that the cash covers, then equips the dearest gun owned.
    // A gun that costs nothing is no purchase.
    Guns,
    // Bio upgrades only: the cheapest row the bio covers, equal prices drawn by lot.
    Bio,
    // Both, guns first: each shop spends its own currency.
    All
};

// The names the command line knows the policies by: "save", "guns", "bio", "all".
std::span<const std::string_view> ShopPolicyNames();
std::optional<ShopPolicy> ShopPolicyNamed(std::string_view name);

// The autopilot's shopping in the menu: it reads the shops' cards and rows as a player reads the
// screen and names the control to press next, one purchase at a time, until its policy wants
// nothing more that it can pay for. Its draws come from its own generator, so shopping does not
// shift the rest of the autopilot's seeded choices.
class MenuShopper {
public:
    MenuShopper(std::uint64_t seed, ShopPolicy policy);

    // The control to press next, or nullopt when the shopping is done.
    std::optional<std::string> NextPress(const Scene& scene);

private:
    std::optional<std::string> NextGunPress(const Scene& scene) const;
    std::optional<std::string> NextBioPress(const Scene& scene);

    Random _random;
    ShopPolicy _policy;
};

} // namespace roomfall
