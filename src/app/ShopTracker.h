#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

class Scene;

// Follows the purchases made in the menu between levels and in the shop panel of a level from
// outside the game, one look after every frame, as LevelTracker follows the levels. While the menu
// is up it compares the store with the last look: a gun whose saved state went from not owned to
// owned was bought at its price; a bio shop row whose key grew was bought at the price the row
// showed before. While the shop panel is open it compares the panel's cards: a card with fewer
// sales left, or gone (sold out), was bought at the price it showed before.
class ShopTracker {
public:
    struct Purchase {
        // "TotalLevel" of the menu the purchase was made in.
        int Level = 0;
        // "guns" or "bio" (the menu's shops), or "level" (the shop panel of a level).
        std::string Shop;
        // The gun's title, the row's store key, or "upgrade offer".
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
    struct CardLook {
        std::string Item;
        int Limit = 0;
        float Price = 0.0f;
    };
    // The shop panel's cards, by object name.
    using PanelLook = std::map<std::string, CardLook>;

    static Look LookAt(const Scene& scene);
    static PanelLook LookAtPanel(const Scene& scene);
    void ObservePanel(const Scene& scene);

    std::optional<Look> _last;
    std::optional<PanelLook> _lastPanel;
    std::vector<Purchase> _purchases;
};

} // namespace roomfall
