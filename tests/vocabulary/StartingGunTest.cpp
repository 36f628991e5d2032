#include "vocabulary/StartingGun.h"

#include "flow/GameSessionFixture.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "player/TargetSystem.h"
#include "player/WeaponSystem.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

class StartingGunTest : public GameSessionFixture {};

// A level starts with the gun the player equipped in the menu, as long as the player owns it.
TEST_F(StartingGunTest, TheLevelStartsWithTheEquippedGunThePlayerOwns) {
    struct Case {
        int Equipped;
        int State;
        int Expected;
    };
    // The Gigagun has ID 5; 77 is no gun of the content.
    for (const Case& test : {Case{5, 1, 5}, Case{5, 2, 5}, Case{5, 0, 0}, Case{77, 1, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE("equipped " + std::to_string(test.Equipped) + ", state " + std::to_string(test.State));
        Store().SetInt(PlayerWeaponEquipKey, test.Equipped);
        Store().SetInt(WeaponInventoryKey(test.Equipped), test.State);
        StartSession();
        StepFrames(2);

        const PlayerController& player = *GetScene().FindObjectOfType<PlayerController>(true);
        const WeaponData& gun = player.GetWeaponSystem()->GetWeaponData();
        EXPECT_EQ(gun.ID, test.Expected);
        EXPECT_EQ(player.GetTargetSystem()->Range(), gun.Range) << "targeting follows the gun in hand";
    }
}

} // namespace
} // namespace roomfall
