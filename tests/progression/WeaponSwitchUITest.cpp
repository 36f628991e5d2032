/*
 * Checks the weapon switcher in a running arena: what it shows of the gun in hand, and how its
 * list and position change when guns are added, unlocked or switched by a tap. SetUp swaps the
 * arena's switcher for one with all its display parts and picks a second gun from the content.
 * Tests then act through the switcher, the player or the gun's own data, and most step a frame
 * before reading the labels, the bar and the gun in hand.
 */
#include "progression/WeaponSwitchUI.h"

#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "player/PlayerArena.h"
#include "player/PlayerController.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {
namespace {

// The arena's weapon switcher with its icon, title, position, ammunition count and bar.
class WeaponSwitchUITest : public PlayerArenaTest {
protected:
    void SetUp() override {
        StartArena([](nlohmann::json& scene) {
            // Replaces the whole object, so the paths in the component's fields must match the
            // children listed here.
            ArenaObject(scene, "WeaponSwitch") = nlohmann::json::parse(R"({
              "name": "WeaponSwitch",
              "components": [{"type": "UiRect"}, {"type": "WeaponSwitchUI", "_icon": "Canvas/WeaponSwitch/Icon",
                "_title": "Canvas/WeaponSwitch/Title", "_indexUI": "Canvas/WeaponSwitch/Index",
                "_ammoCount": "Canvas/WeaponSwitch/Ammo", "_ammoBar": "Canvas/WeaponSwitch/Bar"}],
              "children": [
                {"name": "Icon", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
                {"name": "Title", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
                {"name": "Index", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
                {"name": "Ammo", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]},
                {"name": "Bar", "components": [{"type": "UiRect"}, {"type": "Image"}]}
              ]
            })");
        });
        for (const WeaponData* record : GetScene().Services().Content.Records<WeaponData>()) {
            // Takes the first record that is not the starting gun (ID 0). The pointer refers to
            // the content's own record, so it is of use only while the scene's content lives.
            if (record->ID != 0 && !_other) {
                _other = record;
            }
        }
        // A fatal failure in SetUp keeps the test body from running, so Other() never dereferences
        // a null pointer there.
        ASSERT_NE(_other, nullptr) << "the content holds a single gun";
    }

    WeaponSwitchUI& Switcher() { return *Object("Canvas/WeaponSwitch").GetComponent<WeaponSwitchUI>(); }
    std::string Text(const std::string& part) {
        return Object("Canvas/WeaponSwitch/" + part).GetComponent<TextLabel>()->Text();
    }
    const Image& Bar() { return *Object("Canvas/WeaponSwitch/Bar").GetComponent<Image>(); }
    const WeaponData& Other() { return *_other; }

private:
    const WeaponData* _other = nullptr;
};

// The label reads position|count, with the position counted from 1 while Index() counts from 0.
// With one gun, the step to the next wraps round to the same one.
TEST_F(WeaponSwitchUITest, ShowsTheStartingGunAndATapWithOneGunDoesNothing) {
    EXPECT_EQ(Text("Title"), Gun().Title);
    EXPECT_EQ(Text("Index"), "1|1");

    Switcher().SwitchWeapon();
    StepFrames(1);

    EXPECT_EQ(Text("Index"), "1|1");
    EXPECT_EQ(Gun().ID, 0);
    EXPECT_EQ(Switcher().Index(), 0);
}

TEST_F(WeaponSwitchUITest, ShowsTheShotsLeftInTheGunsColour) {
    WeaponData& gun = Gun();
    // Ammo counts the shots already fired, not those left. With an AmmoMax of 10, a value of 3
    // would show "7" and fill the bar to 0.7.
    gun.Ammo = 3;
    StepFrames(1);

    EXPECT_EQ(Text("Ammo"), std::to_string(gun.AmmoMax - 3));
    EXPECT_FLOAT_EQ(Bar().FillAmount(), 1.0f - 3.0f / static_cast<float>(gun.AmmoMax));
    EXPECT_EQ(Bar().Color(), gun.ColorBar);
}

// AddWeapon changes the title and icon at once, with no frame stepped, but the index stays 0, so
// the count alone grows: "1|1" becomes "1|2".
TEST_F(WeaponSwitchUITest, AnAddedGunIsShownButThePositionStays) {
    WeaponData added = Other();

    Switcher().AddWeapon(added);

    EXPECT_EQ(Text("Title"), added.Title);
    EXPECT_EQ(Text("Icon"), added.Icon);
    EXPECT_EQ(Text("Index"), "1|2");
    EXPECT_EQ(Switcher().Index(), 0);
    EXPECT_EQ(Gun().ID, 0) << "adding alone does not switch";
}

TEST_F(WeaponSwitchUITest, AnUnlockedGunIsTakenInHandAndTapsCycleThroughTheList) {
    // Unlike AddWeapon alone, unlocking also puts the gun in hand, so the position moves to the
    // second place.
    Player().UnlockWeapon(Other().ID);
    StepFrames(1);
    EXPECT_EQ(Gun().ID, Other().ID);
    EXPECT_EQ(Text("Index"), "2|2");
    EXPECT_EQ(Text("Title"), Other().Title);

    struct Tap {
        int Id;
        const char* Index;
    };
    // Starts from "2|2", so the first tap wraps to the start of the list, the second goes forward
    // and the third wraps again.
    for (const Tap& tap : {Tap{0, "1|2"}, Tap{Other().ID, "2|2"}, Tap{0, "1|2"}}) {
        Switcher().SwitchWeapon();
        StepFrames(1);
        EXPECT_EQ(Gun().ID, tap.Id) << tap.Index;
        EXPECT_EQ(Text("Index"), tap.Index);
        EXPECT_EQ(Text("Title"), Gun().Title);
        EXPECT_EQ(Bar().Color(), Gun().ColorBar);
    }
    EXPECT_EQ(Switcher().Weapons().size(), 2u) << "a gun carried again joins the list only once";
}

} // namespace
} // namespace roomfall
