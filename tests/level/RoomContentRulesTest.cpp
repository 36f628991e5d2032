/*
 * Runs the game's content rules over the shipped content and over temporary copies of it, each
 * altered to break one rule or to sit just inside it. The helper classes write their extra records
 * in the constructor, and Check then loads the whole copy. A broken case must give exactly one
 * issue, with the expected file, path and message, which also shows that the rest of the copy
 * stayed sound. The limits on rank are tested from both sides.
 */
#include "app/GameSession.h"
#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace roomfall {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

// Every check builds its own registry and reads the folder afresh, so no state passes from one
// case to the next.
std::vector<ContentIssue> CheckGameContent(const std::filesystem::path& folder) {
    ComponentRegistry registry = GameSession::MakeRegistry();
    return ContentLibrary::Check(folder, registry, GameContentRules());
}

TEST(RoomContentRulesTest, TheShippedContentHasNoFaults) {
    std::vector<ContentIssue> issues = CheckGameContent(ROOMFALL_CONTENT_DIR);

    // Each issue becomes a failure with its own description, which tells more than a wrong count
    // would.
    for (const ContentIssue& issue : issues) {
        ADD_FAILURE() << issue.Describe();
    }
}

TEST(RoomContentRulesTest, ContentWithoutAnInvasionRoomIsAFault) {
    TemporaryFolder copy;
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, copy.Path(), std::filesystem::copy_options::recursive);
    // Renaming the kind keeps every reference to its record sound; only the title is gone.
    for (const auto& entry : std::filesystem::directory_iterator(copy.Path() / "RoomData")) {
        std::string text = ReadBytes(entry.path());
        // The search includes the quotation marks, so 10 characters are replaced: eight letters
        // and two quotes. The new word does not contain the old one, so every pass removes a match
        // and the loop ends.
        for (std::size_t at = text.find("\"invasion\""); at != std::string::npos;
             at = text.find("\"invasion\"")) {
            text.replace(at, 10, "\"ambush\"");
        }
        WriteBytes(entry.path(), text);
    }

    std::vector<ContentIssue> issues = CheckGameContent(copy.Path());

    // A single issue proves that the rename upset nothing but the need for an invasion room.
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].Message, HasSubstr("\"invasion\""));
}

TEST(RoomContentRulesTest, ARoomKindWhoseTemplateIsNoRoomIsAFault) {
    TemporaryFolder copy;
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, copy.Path(), std::filesystem::copy_options::recursive);
    // The record fills in its other fields too, so that the template it names is the one thing
    // left to object to.
    WriteBytes(
        copy.Path() / "RoomData" / "Stray.json",
        R"({"Title": "stray", "Icon": "<icon=door>", "Rank": 1, "SpawnChance": 1, "RoomPrefab": "MatterPickup"})");

    std::vector<ContentIssue> issues = CheckGameContent(copy.Path());

    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].File, EndsWith("Stray.json"));
    EXPECT_EQ(issues[0].Path, "/RoomPrefab");
    EXPECT_THAT(issues[0].Message, HasSubstr("'MatterPickup'"));
}

// A copy of the shipped content with a survival room kind "holdout" of the given rank whose room
// uses the given enemy kinds, beside two more kinds: "Late" (from rank 4 on) and "Hollow" (no
// health).
class SurvivalRoomContent {
public:
    // The kinds are pasted as they are between the brackets of a JSON array, so they must come
    // quoted and separated by commas. An empty string gives an empty list.
    SurvivalRoomContent(int rank, const std::string& kinds) {
        std::filesystem::copy(ROOMFALL_CONTENT_DIR, _copy.Path(), std::filesystem::copy_options::recursive);
        // AvailableAfterRank is exclusive: a value of 3 keeps the kind out at rank 3 and lets it
        // in at rank 4.
        WriteBytes(_copy.Path() / "EnemyData" / "Late.json",
                   R"({"HP": 100, "AvailableAfterRank": 3, "Prefab": "GruntBody"})");
        WriteBytes(_copy.Path() / "EnemyData" / "Hollow.json", R"({"HP": 0, "Prefab": "GruntBody"})");
        WriteBytes(_copy.Path() / "templates" / "HoldoutRoom.json",
                   R"({"name": "HoldoutRoom", "components": [{"type": "EnemyController"},)"
                   R"( {"type": "RoomSurvive", "_enemyDatas": [)" +
                       kinds + R"(]}], "children": [{"name": "ForkAnchor"}]})");
        WriteBytes(_copy.Path() / "RoomData" / "Holdout.json",
                   R"({"Title": "holdout", "Icon": "<icon=castle>", "Rank": )" + std::to_string(rank) +
                       R"(, "SpawnChance": 3, "RoomPrefab": "HoldoutRoom"})");
    }

    std::vector<ContentIssue> Check() const { return CheckGameContent(_copy.Path()); }

private:
    // Owns the folder on disk, so the object has to live until Check returns. A temporary used as
    // in SurvivalRoomContent(...).Check() does, because it lasts to the end of the full
    // expression.
    TemporaryFolder _copy;
};

TEST(RoomContentRulesTest, ASurvivalRoomWhoseKindsCanNeverFillItsBudgetIsAFault) {
    struct Case {
        int Rank;
        std::string Kinds;
        // Empty when the room is sound.
        std::string Fault;
    };
    // The lowest rank a room is played at is one above its kind's rank, with 0 counted as 1. Rank
    // 2 therefore gives 3, where "Late" is still missing, and rank 3 gives 4, where it is
    // available. Rank 0 gives 2, not 1. The "Hollow" case is a fault although "Grunt" is usable,
    // so one kind without health is enough to spoil a room.
    const std::vector<Case> cases{
        {1, R"("Grunt", "Late")", ""},
        {0, R"("Late")", "no enemy kind available at its lowest rank, 2"},
        {2, R"("Late")", "no enemy kind available at its lowest rank, 3"},
        {3, R"("Late")", ""},
        {1, "", "no enemy kind available"},
        {1, R"("Grunt", "Hollow")", "'Hollow' with HP 0"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("rank " + std::to_string(test.Rank) + ", kinds [" + test.Kinds + "]");
        std::vector<ContentIssue> issues = SurvivalRoomContent(test.Rank, test.Kinds).Check();

        if (test.Fault.empty()) {
            for (const ContentIssue& issue : issues) {
                ADD_FAILURE() << issue.Describe();
            }
            continue;
        }
        // Must be an ASSERT, since the lines below read issues[0] and would go out of bounds on an
        // empty list.
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_THAT(issues[0].File, EndsWith("Holdout.json"));
        EXPECT_EQ(issues[0].Path, "/RoomPrefab");
        EXPECT_THAT(issues[0].Message, HasSubstr(test.Fault));
    }
}

// A copy of the shipped content whose boss room's summoner calls the given enemy kinds, with its
// room kind at the given rank, beside the kind "Late" (from rank 4 on).
class SummonerContent {
public:
    // Unlike the survival room, this changes records that are already shipped: the enemy list in
    // the summoner's template and the rank of the boss room's kind.
    SummonerContent(int rank, const std::string& kinds) {
        std::filesystem::copy(ROOMFALL_CONTENT_DIR, _copy.Path(), std::filesystem::copy_options::recursive);
        WriteBytes(_copy.Path() / "EnemyData" / "Late.json",
                   R"({"HP": 100, "AvailableAfterRank": 3, "Prefab": "GruntBody"})");
        Edit("templates/BossSummoner.json", [&](nlohmann::json& summoner) {
            // The list is written to the template's first component, so the boss component has to
            // stay first there. The kinds are wrapped in brackets to make a JSON array, and an
            // empty string becomes an empty one.
            summoner["components"][0]["_enemyList"] = nlohmann::json::parse("[" + kinds + "]");
        });
        Edit("RoomData/Boss.json", [&](nlohmann::json& kind) { kind["Rank"] = rank; });
    }

    std::vector<ContentIssue> Check() const { return CheckGameContent(_copy.Path()); }

private:
    // Parses the file, lets the change work on the tree in place and writes the whole tree back.
    // Text that is not valid JSON throws from parse, which fails the test instead of checking an
    // unchanged copy.
    template <class Change> void Edit(const std::string& file, Change change) {
        nlohmann::json json = nlohmann::json::parse(ReadBytes(_copy.Path() / file));
        change(json);
        WriteBytes(_copy.Path() / file, json.dump());
    }

    TemporaryFolder _copy;
};

TEST(RoomContentRulesTest, ASummonerWithNoKindItCanCallAtItsRoomsLowestRankIsAFault) {
    struct Case {
        int Rank;
        std::string Kinds;
        // Empty when the summoner is sound.
        std::string Fault;
    };
    // The same step of one rank applies here: a kind of rank 2 is first met at 3, too early for
    // "Late", and one of rank 3 at 4. An empty list has a message of its own, as no rank could
    // help it.
    const std::vector<Case> cases{
        {1, R"("Grunt", "Late")", ""},
        {2, R"("Late")", "no enemy kind available at the room's lowest rank, 3"},
        {3, R"("Late")", ""},
        {1, "", "could never summon"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE("rank " + std::to_string(test.Rank) + ", kinds [" + test.Kinds + "]");
        std::vector<ContentIssue> issues = SummonerContent(test.Rank, test.Kinds).Check();

        if (test.Fault.empty()) {
            for (const ContentIssue& issue : issues) {
                ADD_FAILURE() << issue.Describe();
            }
            continue;
        }
        ASSERT_EQ(issues.size(), 1u);
        // The fault is reported on the room kind, not on the summoner's template where the list
        // stands, because the lowest rank comes from the kind.
        EXPECT_THAT(issues[0].File, EndsWith("Boss.json"));
        EXPECT_EQ(issues[0].Path, "/RoomPrefab");
        EXPECT_THAT(issues[0].Message, HasSubstr("BossSummoner"));
        EXPECT_THAT(issues[0].Message, HasSubstr(test.Fault));
    }
}

// A copy of the shipped content with a danger room kind "gauntlet" of the given rank whose room
// draws among the given hazard templates, beside "LateHazard" (placed from rank 4 on).
class DangerRoomContent {
public:
    // The variants are pasted into a JSON array as whole objects with a Prefab key, not as bare
    // names like the enemy kinds above.
    DangerRoomContent(int rank, const std::string& variants) {
        std::filesystem::copy(ROOMFALL_CONTENT_DIR, _copy.Path(), std::filesystem::copy_options::recursive);
        // _minRank is inclusive, so 4 here allows the same ranks as an AvailableAfterRank of 3
        // does for an enemy kind.
        WriteBytes(_copy.Path() / "templates" / "LateHazard.json",
                   R"({"name": "LateHazard", "components": [{"type": "DangerController", "_minRank": 4}]})");
        WriteBytes(_copy.Path() / "templates" / "GauntletRoom.json",
                   R"({"name": "GauntletRoom", "components": [{"type": "RoomDanger", "_dangerVariants": [)" +
                       variants + R"(]}], "children": [{"name": "ForkAnchor"}]})");
        WriteBytes(_copy.Path() / "RoomData" / "Gauntlet.json",
                   R"({"Title": "gauntlet", "Icon": "<icon=warning>", "Rank": )" + std::to_string(rank) +
                       R"(, "SpawnChance": 3, "RoomPrefab": "GauntletRoom"})");
    }

    std::vector<ContentIssue> Check() const { return CheckGameContent(_copy.Path()); }

private:
    TemporaryFolder _copy;
};

TEST(RoomContentRulesTest, ADangerRoomWithoutAHazardForItsLowestRankIsAFault) {
    struct Case {
        int Rank;
        std::string Variants;
        // Empty when the room is sound.
        std::string Fault;
    };
    // "LateHazard" needs rank 4, so it fails for kinds of rank 0, 1 and 2, whose lowest ranks are
    // 2, 2 and 3, and passes for rank 3. In the last case "HazardBar" alone would do, yet a
    // variant without a DangerController beside it is still a fault.
    const std::vector<Case> cases{
        {1, R"({"Prefab": "HazardBar"}, {"Prefab": "LateHazard"})", ""},
        {1, R"({"Prefab": "LateHazard"})", "no hazard variant allowed at its lowest rank, 2"},
        {0, R"({"Prefab": "LateHazard"})", "no hazard variant allowed at its lowest rank, 2"},
        {2, R"({"Prefab": "LateHazard"})", "no hazard variant allowed at its lowest rank, 3"},
        {3, R"({"Prefab": "LateHazard"})", ""},
        {1, "", "no hazard variant allowed"},
        {1, R"({"Prefab": "HazardBar"}, {"Prefab": "Chest"})",
         "(1) whose template carries no DangerController"},
    };
    for (const Case& test : cases) {
        // Adds the case's rank and variants to any failure inside the loop, which could not be
        // told apart otherwise.
        SCOPED_TRACE("rank " + std::to_string(test.Rank) + ", variants [" + test.Variants + "]");
        std::vector<ContentIssue> issues = DangerRoomContent(test.Rank, test.Variants).Check();

        if (test.Fault.empty()) {
            for (const ContentIssue& issue : issues) {
                ADD_FAILURE() << issue.Describe();
            }
            continue;
        }
        ASSERT_EQ(issues.size(), 1u);
        EXPECT_THAT(issues[0].File, EndsWith("Gauntlet.json"));
        EXPECT_EQ(issues[0].Path, "/RoomPrefab");
        EXPECT_THAT(issues[0].Message, HasSubstr(test.Fault));
    }
}

} // namespace
} // namespace roomfall
