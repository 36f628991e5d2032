/*
 * Damages one file in a copy of the content folder and expects the content check to report it with
 * the right file, JSON pointer and message. Each CheckCase carries its edit as a function that
 * changes the parsed document and returns the pointer to expect. CheckEdited runs the edit, writes
 * the file back and returns the issues to the parameterized test. Small helpers build such
 * functions for the table at the end. A separate test starts a headless run on a number too big
 * for a double and expects exit code 1.
 */
#include "app/CommandOutcome.h"
#include "app/GameSession.h"
#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/CaseName.h"
#include "platform/store/TemporaryFolder.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {
namespace {

using nlohmann::json;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::Field;
using ::testing::HasSubstr;

// Stands for the number 1e999, which no JSON value can hold; written out as text.
const std::string BeyondDouble = "@1e999@";

// The pointer of the first component of this type on the object at this path of names.
json::json_pointer ComponentAt(const json& scene, std::string_view path, std::string_view type) {
    // The pointer grows by an index for each name: a path of two names gives something like
    // /objects/2/children/1/components/0. With a missing name or type, at throws once the index
    // passes the end, so the test fails instead of looping on.
    json::json_pointer pointer("/objects");
    const json* objects = &scene.at("objects");
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        // The last name has no slash after it. npos + 1 would wrap to 0 and give the same path
        // again, so the rest is set to empty by hand.
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        std::size_t index = 0;
        while (objects->at(index).at("name") != name) {
            ++index;
        }
        pointer /= index;
        if (!path.empty()) {
            pointer /= "children";
            objects = &objects->at(index).at("children");
        } else {
            const json& components = objects->at(index).at("components");
            std::size_t component = 0;
            while (components.at(component).at("type") != type) {
                ++component;
            }
            return pointer / "components" / component;
        }
    }
    throw std::logic_error("an empty path");
}

struct CheckCase {
    std::string Name;
    // The content file changed, within the content folder.
    std::string File;
    // Changes the file and gives the JSON pointer the fault must name.
    std::function<std::string(json& document)> Edit;
    // The file named by the fault, when it is not the file changed.
    std::string FaultFile;
    // Matched as a part of the issue's message, so a case can quote just the words that tell its
    // fault from others.
    std::string Message;
};

// Google Test finds this by argument-dependent lookup, so it must stay in CheckCase's namespace.
// Without it, a failure would print the raw bytes of the case.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameContentCheckTest : public ::testing::TestWithParam<CheckCase> {
protected:
    // Can run once per test, as the copy throws when its files exist already. It also sets
    // _pointer, which the caller must not read before.
    std::vector<ContentIssue> CheckEdited(const CheckCase& c) {
        const std::filesystem::path content = _folder.Path() / "content";
        std::filesystem::copy(ROOMFALL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
        json document = json::parse(ReadBytes(content / c.File));
        _pointer = c.Edit(document);
        std::string text = document.dump(2);
        // The marker is searched with its quotes, so the string becomes the bare number 1e999. An
        // infinite double set in the document would not do, as dump writes it as null.
        const std::string marker = json(BeyondDouble).dump();
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            text.replace(at, marker.size(), "1e999");
        }
        WriteBytes(content / c.File, text);
        return ContentLibrary::Check(content, GameSession::MakeRegistry(), GameContentRules());
    }

    std::string _pointer;

private:
    // Google Test builds a new fixture for each case, so the edit of one case cannot reach
    // another.
    TemporaryFolder _folder;
};

TEST(GameContentCheck, ANumberBeyondADoubleIsAContentFaultOfTheRunNotAnAbort) {
    const TemporaryFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
    json gun = json::parse(ReadBytes(content / "WeaponData" / "Blaster.json"));
    // A known value makes the text to replace known too: dump() without an indent writes no space
    // after the colon, so "Range":0 is exactly nine characters.
    gun["Range"] = 0;
    std::string text = gun.dump();
    text.replace(text.find("\"Range\":0"), 9, "\"Range\":1e999");
    WriteBytes(content / "WeaponData" / "Blaster.json", text);

    const CommandOutcome run = RunInProcess({"--headless", "--content", content.string(), "--seconds", "0.1",
                                             "--store", (folder.Path() / "progress.db").string(), "--report",
                                             (folder.Path() / "r.json").string()});

    EXPECT_EQ(run.Code, 1);
    EXPECT_THAT(run.Err, HasSubstr("Blaster.json: /Range: expected a finite number"));
}

TEST_P(GameContentCheckTest, ContentARunWouldCrashOnOrRefuseIsAFaultNamingFileAndPointer) {
    const CheckCase& c = GetParam();
    // Must come before the matcher, which reads the _pointer set in this call.
    const std::vector<ContentIssue> issues = CheckEdited(c);

    // One edit can cause several issues, so one match among them is enough, but file, pointer and
    // message must all belong to the same issue. EndsWith allows for a longer path in front, and
    // lets a case expect a folder such as WeaponData.
    EXPECT_THAT(issues, Contains(AllOf(
                            Field(&ContentIssue::File, EndsWith(c.FaultFile.empty() ? c.File : c.FaultFile)),
                            Field(&ContentIssue::Path, _pointer),
                            Field(&ContentIssue::Message, HasSubstr(c.Message)))));
}

// Sets a member of the value at `pointer` (a component, or "" for a record) and gives its pointer.
std::function<std::string(json&)> Set(std::string pointer, std::string member, json value) {
    // Captured by value, since the function is stored in its case and runs after the parameters
    // are gone. at throws if the pointer leads nowhere, while [member] adds a missing member or
    // replaces one. With /Drop/0 and Value the result is /Drop/0/Value.
    return [=](json& document) {
        document.at(json::json_pointer(pointer))[member] = value;
        return pointer + "/" + member;
    };
}

// Sets members of the value at `pointer` and gives the pointer `fault`, which the fault must name.
std::function<std::string(json&)> SetNaming(std::string pointer, json members, std::string fault) {
    // For faults that show up elsewhere than the change: a new _totalHealth in a room's template
    // is expected at /RoomPrefab of the room's record. Several members can change together, as
    // where a floor of 0 and a scale of 2 bring the interval to 0 at rank 2.
    return [=](json& document) {
        for (const auto& [member, value] : members.items()) {
            document.at(json::json_pointer(pointer))[member] = value;
        }
        return fault;
    };
}

// Renames the template's child `name`, so the part is missing, and gives the pointer `fault`.
std::function<std::string(json&)> RenameChild(std::string name, std::string fault) {
    return [=](json& object) {
        // Looks at the direct children only. Renaming instead of deleting keeps the rest of the
        // template, indices included, as it was.
        for (json& child : object.at("children")) {
            if (child.at("name") == name) {
                child["name"] = name + "Renamed";
            }
        }
        return fault;
    };
}

std::function<std::string(json&)> EraseFromSceneComponent(std::string path, std::string type,
                                                          std::string member) {
    return [=](json& scene) {
        // Found by name, not by a fixed index, so the case still works when objects or components
        // of the scene change places. The returned pointer leads to the member just erased, as
        // that is where a missing field is expected to be reported.
        const json::json_pointer component = ComponentAt(scene, path, type);
        scene.at(component).erase(member);
        return (component / member).to_string();
    };
}

// The argument before the message is FaultFile, given where the check reports another file than
// the edited one. When GruntBody loses its collider, for example, the fault names
// EnemyData/Grunt.json, and the pointer /Prefab leads into that record, not into the template.
INSTANTIATE_TEST_SUITE_P(
    Faults, GameContentCheckTest,
    ::testing::Values(
        CheckCase{"RangeBeyondADouble", "WeaponData/Blaster.json", Set("", "Range", BeyondDouble), "",
                  "finite number"},
        CheckCase{"InteractBarWithoutItsBar", "scenes/Level.json",
                  EraseFromSceneComponent("Canvas/GameScreen/InteractBar", "InteractBar", "_bar"), "",
                  "missing the required field '_bar' of InteractBar"},
        CheckCase{"PlayerControllerWithoutItsWeaponContainer", "scenes/Level.json",
                  EraseFromSceneComponent("Player", "PlayerController", "_weaponContainer"), "",
                  "missing the required field '_weaponContainer' of PlayerController"},
        CheckCase{"PlayerViewWithANullHealthBar", "scenes/Level.json",
                  [](json& scene) {
                      const json::json_pointer view = ComponentAt(scene, "Player", "PlayerView");
                      // Set to null instead of erased: a field that is there but refers to nothing
                      // has a message of its own, apart from that for a missing field.
                      scene.at(view)["_healthBar"] = nullptr;
                      return (view / "_healthBar").to_string();
                  },
                  "", "'_healthBar' of PlayerView is required"},
        CheckCase{
            "AmmoBarWithoutItsSlider", "scenes/Level.json",
            [](json& scene) {
                const json::json_pointer slider = ComponentAt(scene, "Canvas/GameScreen/AmmoBar", "Slider");
                scene.at(slider.parent_pointer()).erase(std::stoul(slider.back()));
                // Looked up after the erase, as components behind the Slider move down by one: an
                // AmmoBar at index 2 behind a Slider at 1 would now stand at 1.
                return (ComponentAt(scene, "Canvas/GameScreen/AmmoBar", "AmmoBar") / "type").to_string();
            },
            "", "AmmoBar needs a Slider on the same object"},
        CheckCase{"ViewTypedAsTheController", "scenes/Level.json",
                  [](json& scene) {
                      const json::json_pointer view = ComponentAt(scene, "Player", "PlayerView");
                      // The pointer is taken before this change, as a search for PlayerView would
                      // no longer find the component. Its fields stay behind, so _healthBar now
                      // sits on a type that does not know it.
                      scene.at(view)["type"] = "PlayerController";
                      return (view / "_healthBar").to_string();
                  },
                  "", "unknown field '_healthBar' of PlayerController"},
        CheckCase{"HugeFireRate", "WeaponData/Blaster.json", Set("", "FireRate", 1000000000), "",
                  "'FireRate' is 1000000000; it must lie from 0 to 2400"},
        CheckCase{"HugeDropValue", "EnemyData/Grunt.json", Set("/Drop/0", "Value", 1000000000), "",
                  "'Value' is 1000000000; it must lie from 0 to 100"},
        CheckCase{"HugeParticleCount", "templates/BlasterHit.json",
                  Set("/components/0", "_count", 1000000000), "",
                  "'_count' is 1000000000; it must lie from 0 to 1000"},
        CheckCase{"NoGunWithIdZero", "WeaponData/Blaster.json",
                  [](json& gun) {
                      // Blaster is the record with ID 0, so moving it to 3 leaves none. No single
                      // file is at fault, so the case expects the folder WeaponData and the root
                      // pointer.
                      gun["ID"] = 3;
                      return std::string();
                  },
                  "WeaponData", "no WeaponData record has ID 0"},
        CheckCase{"GunWithoutItsTemplate", "WeaponData/Blaster.json",
                  [](json& gun) {
                      gun.erase("WeaponPrefab");
                      return std::string("/WeaponPrefab");
                  },
                  "", "missing the required field 'WeaponPrefab' of WeaponData"},
        CheckCase{"GunTemplateWithoutAWeapon", "templates/Blastgun.json",
                  [](json& gun) {
                      gun.erase("components");
                      return std::string("/WeaponPrefab");
                  },
                  "WeaponData/Blaster.json", "the template 'Blastgun' has no Weapon on its top object"},
        CheckCase{"FlameWithoutItsBox", "templates/Flamegun.json",
                  [](json& gun) {
                      for (json& child : gun["children"]) {
                          if (child["name"] == "Flame") {
                              // Index 1 must be the flame's box collider. If the order of its
                              // components in the template changes, this has to change with it, or
                              // another component goes and the expected message does not come.
                              child["components"].erase(1);
                          }
                      }
                      return std::string("/WeaponPrefab");
                  },
                  "WeaponData/Flamegun.json", "'Flamegun' has no box collider on its flame"},
        CheckCase{"RocketBlastWithoutItsSphere", "templates/RocketBlast.json",
                  [](json& blast) {
                      // Index 0 must be the blast's sphere collider. The pointer expected is that
                      // of the rocket gun's reference to this template.
                      blast["components"].erase(0);
                      return std::string("/HitPrefab");
                  },
                  "WeaponData/Rocketgun.json", "needs an explosion with a sphere collider"},
        CheckCase{"RocketgunWithoutRockets", "WeaponData/Rocketgun.json",
                  [](json& gun) {
                      gun.erase("BulletPrefab");
                      return std::string("/BulletPrefab");
                  },
                  "", "'Rocketgun' has no rocket"},
        CheckCase{"EnemyBodyWithoutACollider", "templates/GruntBody.json",
                  [](json& body) {
                      body["components"].erase(0);
                      return std::string("/Prefab");
                  },
                  "EnemyData/Grunt.json", "the body 'GruntBody' has no collider on its top object"},
        CheckCase{"EnemyBodyOffTheEnemyLayer", "templates/GruntBody.json",
                  [](json& body) {
                      // Only the layer changes and the collider stays, so this case tests the
                      // layer rule apart from the collider rule above.
                      body["layer"] = 0;
                      return std::string("/Prefab");
                  },
                  "EnemyData/Grunt.json", "stands on layer 0, not on the enemy layer 7"},
        CheckCase{"EnemyBodyWithoutItsDeathEffect", "templates/GruntBody.json",
                  RenameChild("DeathEffect", "/Prefab"), "EnemyData/Grunt.json",
                  "the template 'GruntBody' has no child named 'DeathEffect'"},
        CheckCase{"RangedBodyWithoutItsFirePoint", "templates/ShooterBody.json",
                  RenameChild("FirePoint", "/Prefab"), "EnemyData/Shooter.json",
                  "the template 'ShooterBody' has no child named 'FirePoint'"},
        CheckCase{"ExplodingBodyWithoutItsBlast", "templates/BomberBody.json",
                  RenameChild("Blast", "/Prefab"), "EnemyData/Bomber.json",
                  "the template 'BomberBody' has no child named 'Blast'"},
        CheckCase{"ArcingShotWithoutItsMarker", "templates/LobberShell.json",
                  RenameChild("Marker", "/BulletPrefab"), "EnemyData/Lobber.json",
                  "the template 'LobberShell' has no child named 'Marker'"},
        CheckCase{"BossMissileWithoutItsMarker", "templates/BossMissile.json",
                  RenameChild("Marker", "/RoomPrefab"), "RoomData/Boss.json",
                  "the missile 'BossMissile' of the rocket boss 'BossRocket' has no child named 'Marker'"},
        CheckCase{"BossBarWithoutItsProgressBar", "templates/BossHPBar.json",
                  RenameChild("ProgressBar", "/RoomPrefab"), "RoomData/Boss.json",
                  "the health bar 'BossHPBar' of the boss 'BossGatling' has no child named 'ProgressBar'"},
        CheckCase{"RoomWithoutItsForkAnchor", "templates/RoomHall.json",
                  RenameChild("ForkAnchor", "/RoomPrefab"), "RoomData/Hall.json",
                  "has no child named 'ForkAnchor', where the level docks the next fork"},
        CheckCase{"TunnelWithoutItsRoomAnchor", "templates/Tunnel.json", RenameChild("RoomAnchor", ""),
                  "scenes/Level.json", "the tunnel 'Tunnel' of 'Level' has no child named 'RoomAnchor'"},
        CheckCase{"SurvivalIntervalReachingZeroAtAHighRank", "templates/RoomInvasion.json",
                  SetNaming("/components/0", {{"_spawnIntervalMin", 0}}, "/RoomPrefab"),
                  "RoomData/Invasion.json",
                  "the interval (with its floor _spawnIntervalMin) must stay above 0 up to rank"},
        CheckCase{"SurvivalIntervalZeroAtOnce", "templates/RoomSwarm.json",
                  SetNaming("/components/0", {{"_spawnIntervalMin", 0}, {"_scalePerRankInterval", 2}},
                            "/RoomPrefab"),
                  "RoomData/Swarm.json", "releases its enemies every 0 s at rank 2"},
        CheckCase{"SurvivalBudgetQueuingTooManyEnemies", "templates/RoomInvasion.json",
                  SetNaming("/components/0", {{"_totalHealth", 1e6}}, "/RoomPrefab"),
                  "RoomData/Invasion.json",
                  "a room queues at most 20000"},
        CheckCase{"SurvivalBudgetBeyondAFloatAtTheHighestRank", "templates/RoomSiege.json",
                  SetNaming("/components/0", {{"_totalHealth", 1e30}, {"_scalePerRankHealth", 1e6}},
                            "/RoomPrefab"),
                  "RoomData/Siege.json", "a room queues at most 20000"},
        CheckCase{"EnemyKindWithAlmostNoHealth", "EnemyData/Runner.json",
                  SetNaming("", {{"HP", 1e-30}}, "/RoomPrefab"), "RoomData/Swarm.json",
                  "enemies of the kind 'Runner'"},
        CheckCase{"SummonerIntervalReachingZeroAtAHighRank", "templates/BossSummoner.json",
                  SetNaming("/components/0", {{"_spawnIntervalMin", 0}}, "/RoomPrefab"), "RoomData/Boss.json",
                  "the interval (with its floor _spawnIntervalMin) must stay above 0 up to rank"},
        CheckCase{"GunIdTakenTwice", "WeaponData/Gigagun.json", Set("", "ID", 0), "",
                  "the WeaponData record 'Blaster' already has ID 0"},
        CheckCase{"RoomTitleTakenTwice", "RoomData/Swarm.json", Set("", "Title", "siege"), "",
                  "the RoomData record 'Siege' is already titled \"siege\""},
        CheckCase{"DropListBeyondItsBound", "EnemyData/Grunt.json",
                  [](json& enemy) {
                      // A copy, as the next line throws the old list away. Repeating an entry the
                      // content already uses leaves the length as what is wrong: 65 is one above
                      // the bound of 64.
                      const json drop = enemy["Drop"][0];
                      enemy["Drop"] = json::array();
                      for (int index = 0; index < 65; ++index) {
                          enemy["Drop"].push_back(drop);
                      }
                      return std::string("/Drop");
                  },
                  "", "a list holds at most 64 entries; this one 65"},
        CheckCase{"TunnelPieceFarBeyondTheLevel", "templates/Tunnel.json",
                  [](json& tunnel) {
                      // 1e30 is finite, so the rule against numbers beyond a double does not catch
                      // it and the bound of 10000 on positions has to.
                      tunnel["children"][0]["position"] = {-1e30, 0, 0};
                      return std::string("/children/0/position");
                  },
                  "", "a position lies at most 10000 from its parent"}),
    CaseName{});

} // namespace
} // namespace roomfall
