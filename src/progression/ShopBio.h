#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace roomfall {

class Image;
class TextLabel;
class TypeBuilder;

// One row of the bio shop between levels: a permanent upgrade kept in the settings store under
// its own key (a float, in percentage points). The row shows the value as "+v%" and sells one
// step of it for bio (the store's "player_bio") at a price that grows with the value, until the
// value equals its maximum exactly: then it shows "MAX" and its price label is hidden, which
// closes the row. A step that jumps past the maximum leaves the row open. An open row whose
// price the bio does not cover is dimmed: every image and text of the row shows its own colour at
// 35 % of its opacity, so that a row a tap cannot buy does not look as if it could.
class ShopBio final : public Behaviour {
public:
    // How much of its own opacity each image and text of a dimmed row keeps.
    static constexpr float DimmedOpacity = 0.35f;

    static void Describe(TypeBuilder& type);

    // The price at value v, in single precision: floor(base + base × (v × stepCost / 100)).
    static float PriceFor(float base, int stepCost, float value);

    // The row's button: buys one step when the bio covers the price (bio equal to it is enough),
    // then refreshes every row, since the bio left may no longer cover theirs.
    void Buy();
    // Dims the row or shows it bright, for the bio the store holds now.
    void Refresh();

    const std::string& UpgradeName() const { return _upgradeName; }
    float Cost() const { return _cost; }
    // Whether the row still sells: its price label is shown.
    bool IsOpen() const;
    // Whether the row is open but its price more than the bio.
    bool IsDimmed() const { return _dimmed; }
    // The price label, on the row's button or inside it.
    const TextLabel& CostLabel() const;

protected:
    // Takes the base price and shows the saved value: on creation, so that a press that comes
    // before the row's first frame already pays the right price.
    void OnCreate() override;
    // The bio may have changed while the row was hidden.
    void OnEnable() override;

private:
    template <class Shown> struct OwnColor {
        Ref<Shown> Part;
        glm::vec4 Color{1.0f};
    };

    // The value's label and, once the value equals the maximum, "MAX" and the hidden price.
    void ShowValue(float value);
    void ShowCost();

    std::string _upgradeName;
    int _upgradeStep = 1;
    int _upgradeStepCost = 10;
    // The base price as the scene sets it; from the first activation on, the current price.
    float _cost = 100.0f;
    float _upgradeMax = 100.0f;
    Ref<TextLabel> _costText;
    Ref<TextLabel> _level;
    float _defaultCost = 0.0f;
    bool _dimmed = false;
    // The row's images and texts with the colours the scene gave them.
    std::vector<OwnColor<Image>> _images;
    std::vector<OwnColor<TextLabel>> _texts;
};

} // namespace roomfall
