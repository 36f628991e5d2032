/*
 * Checks the content rules for room kinds and for the room list of a level controller. Each test
 * works on its own temporary copy of the shipped content, writes its records there as JSON and
 * then reads the issues from Check. The expected counts are for the whole folder, so an issue in
 * the shipped content itself makes these tests fail too.
 */
#include "app/GameSession.h"
#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/CaseName.h"
#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// A copy of the shipped content with three more room kinds ("free", "ambush", "late", the last
// from place 3 on) that a test may change before checking it.
class LevelContentRulesTest : public ::testing::Test {
protected:
    // The copy comes first because WriteKind writes into the RoomData folder that it brings along.
    LevelContentRulesTest() {
        std::filesystem::copy(ROOMFALL_CONTENT_DIR, Folder(), std::filesystem::copy_options::recursive);
        WriteKind("Free", "free", 4, 0);
        WriteKind("Ambush", "ambush", 3, 0);
        WriteKind("Late", "late", 3, 3);
    }

    std::filesystem::path Folder() const { return _copy.Path(); }

    // The title goes into the JSON unescaped, so it must hold no quotes or backslashes. Using a
    // file name again replaces that record.
    void WriteKind(const std::string& file, const std::string& title, float weight, int roomCountMin) {
        WriteBytes(Folder() / "RoomData" / (file + ".json"),
                   "{\"Title\": \"" + title + "\", \"Icon\": \"<icon=door>\", \"SpawnChance\": " +
                       std::to_string(weight) + ", \"RoomCountMin\": " + std::to_string(roomCountMin) + "}");
    }

    // A scene "Chain" whose level controller lists these RoomData records.
    void WriteLevelList(const std::string& records) {
        // The records are pasted into the array as they stand, so the caller supplies the quotes
        // and commas. Bar and Name are there because the controller refers to them by name.
        WriteBytes(Folder() / "scenes" / "Chain.json", R"({"objects": [
            {"name": "Level", "components": [{"type": "LevelController", "_bar": "Bar", "_levelName": "Name",
                                              "_roomData": [)" +
                                                           records + R"(]}]},
            {"name": "Bar", "components": [{"type": "LevelBar"}]},
            {"name": "Name", "components": [{"type": "UiRect"}, {"type": "TextLabel"}]}
        ]})");
    }

    // Reads the folder as it is at the time of the call, so records must be written before it.
    std::vector<ContentIssue> Check() const {
        ComponentRegistry registry = GameSession::MakeRegistry();
        return ContentLibrary::Check(Folder(), registry, GameContentRules());
    }

private:
    TemporaryFolder _copy;
};

TEST_F(LevelContentRulesTest, AWeightOfZeroIsAFaultOfItsRecord) {
    // Replaces the constructor's Ambush of weight 3; only the weight differs, so the single issue
    // must come from it.
    WriteKind("Ambush", "ambush", 0, 0);

    std::vector<ContentIssue> issues = Check();

    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].File, EndsWith("RoomData/Ambush.json"));
    EXPECT_EQ(issues[0].Path, "/SpawnChance");
    EXPECT_THAT(issues[0].Message, HasSubstr("positive"));
}

struct LevelListCase {
    std::string Name;
    std::string Records;
    // The number of different kinds the message names; -1 when the list is sound.
    int Offered;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by its name.
void PrintTo(const LevelListCase& c, std::ostream* out) {
    *out << c.Name;
}

class LevelListTest : public LevelContentRulesTest, public ::testing::WithParamInterface<LevelListCase> {};

TEST_P(LevelListTest, EveryForkCanOfferThreeDifferentKinds) {
    const LevelListCase& c = GetParam();
    WriteLevelList(c.Records);

    std::vector<ContentIssue> issues = Check();

    // For a sound list each issue is reported in words, so that a failure shows what was found and
    // not just a count.
    if (c.Offered < 0) {
        for (const ContentIssue& issue : issues) {
            ADD_FAILURE() << issue.Describe();
        }
        return;
    }
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].File, EndsWith("scenes/Chain.json"));
    EXPECT_THAT(issues[0].Message, HasSubstr("offers " + std::to_string(c.Offered) + " room kinds"));
    EXPECT_THAT(issues[0].Message, HasSubstr("three"));
}

// The message counts different kinds that every fork can offer. Late has a minimum of 3, so
// Invasion, Free and Late leave only 2 for the early forks, and Free listed twice counts once.
// ThreeKinds is sound because Invasion, Free and Ambush already make three without Late.
INSTANTIATE_TEST_SUITE_P(
    Lists, LevelListTest,
    ::testing::Values(LevelListCase{"ThreeKinds", R"("Invasion", "Free", "Ambush", "Late")", -1},
                      LevelListCase{"TwoKinds", R"("Invasion", "Free")", 2},
                      LevelListCase{"TheThirdComesOnlyFromPlaceThree", R"("Invasion", "Free", "Late")", 2},
                      LevelListCase{"OneKindListedTwice", R"("Invasion", "Free", "Free")", 2},
                      LevelListCase{"Empty", "", 0}),
    CaseName{});

} // namespace
} // namespace roomfall
