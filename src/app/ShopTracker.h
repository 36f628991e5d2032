#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

class Scene;

// Follows the purchases made in the menu between levels from outside the game, one look after
// every frame, as LevelTracker follows the levels: while the menu is up it compares the store
// with the last look. A gun whose saved state went from not owned to owned was bought at its
// price; a bio shop row whose key grew was bought at the price the row showed before.
class ShopTracker {
public:
    struct Purchase {
        // "TotalLevel" of the menu the purchase was made in.
        int Level = 0;
        // "guns" or "bio".
        std::string Shop;
        // The gun's title, or the row's store key.
        std::string Item;
        float Price = 0.0f;
        // The row's value after the purchase; 0 for a gun.
        float Value = 0.0f;
    };

    void Observe(const Scene& scene);
    const std::vector<Purchase>& Purchases() const { return _purchases; }

private:
    struct Look {
        std::map<int, int> GunStates;
        // Each row's value and price, by key.
        std::map<std::string, std::pair<float, float>> Rows;
    };

    static Look LookAt(const Scene& scene);

    std::optional<Look> _last;
    std::vector<Purchase> _purchases;
};

} // namespace roomfall
