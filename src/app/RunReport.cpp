#include "app/RunReport.h"

#include "enemies/BossController.h"
#include "enemies/EnemyController.h"
#include "flow/LevelManager.h"
#include "level/LevelBar.h"
#include "level/LevelController.h"
#include "level/RoomBoss.h"
#include "level/RoomController.h"
#include "platform/analytics/AnalyticsReport.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/content/ContentLibrary.h"
#include "platform/math/NumberText.h"
#include "platform/math/Yaw.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "player/WeaponSystem.h"
#include "progression/PickableController.h"
#include "progression/UpgradesController.h"
#include "progression/XPBar.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/WeaponData.h"
#include "weapons/Rocketgun.h"

#include <map>
#include <span>
#include <string>

namespace roomfall {

namespace {

// Floats go out in their shortest text, not widened to double digits: 12.9, not 12.899999618530273.
double ReportNumber(float value) {
    return std::stod(ShortestText(value));
}

// The player's health, place, heading and gun; null without a player. The gun's values are null
// until the run has started.
nlohmann::json PlayerReport(const Scene& scene) {
    const PlayerController* player = scene.FindObjectOfType<PlayerController>(true);
    if (!player) {
        return nullptr;
    }
    const Transform& transform = player->GetTransform();
    const glm::vec3 position = transform.Position();
    nlohmann::json report{
        {"health", ReportNumber(player->Health())},
        {"position", {ReportNumber(position.x), ReportNumber(position.y), ReportNumber(position.z)}},
        {"heading", ReportNumber(YawOf(transform.Forward()))},
        {"hasTarget", player->Target() != nullptr},
        {"dead", player->IsWait()},
        {"gun", nullptr},
        {"gunTitle", nullptr},
        {"rounds", nullptr},
        {"reloading", nullptr}};
    if (WeaponSystem* weapons = player->GetWeaponSystem()) {
        const WeaponData& gun = weapons->GetWeaponData();
        report["gun"] = gun.ID;
        report["gunTitle"] = gun.Title;
        report["rounds"] = gun.AmmoMax - gun.Ammo;
        report["reloading"] = weapons->IsReload();
    }
    return report;
}

// What the hits of each gun carried in the run did, by the gun's title: null before the run has
// started.
nlohmann::json GunsReport(const Scene& scene) {
    const PlayerController* player = scene.FindObjectOfType<PlayerController>(true);
    const WeaponSystem* weapons = player ? player->GetWeaponSystem() : nullptr;
    if (!weapons) {
        return nullptr;
    }
    nlohmann::json guns = nlohmann::json::object();
    for (const WeaponSystem::CarriedGun& gun : weapons->CarriedGuns()) {
        guns[gun.Data.Title] = {{"hits", gun.Tally.Hits},
                                {"kills", gun.Tally.Kills},
                                {"chainHits", gun.Tally.ChainHits},
                                {"lifeStolen", ReportNumber(gun.Tally.LifeStolen)},
                                {"healthRestored", ReportNumber(gun.Tally.HealthRestored)}};
    }
    return guns;
}

// The fight, seen from the player, in the rooms standing and those cleared away: enemies still
// alive and killed, the damage the player dealt to them and took from them (before its own damage
// reduction), the times a room was done, the same per enemy kind (bosses under "Boss"), and the
// hits and kills of each gun.
nlohmann::json EnemiesReport(const Scene& scene, const ClearedRoomsTally& cleared) {
    std::size_t alive = 0;
    EnemyKindTally total;
    std::map<std::string, EnemyKindTally> kinds;
    auto count = [&](std::span<const EnemyKindTally> tallies) {
        for (const EnemyKindTally& tally : tallies) {
            for (EnemyKindTally* sum : {&total, &kinds[tally.Kind ? tally.Kind->RecordName() : "Boss"]}) {
                sum->Killed += tally.Killed;
                sum->DamageTaken += tally.DamageTaken;
                sum->DamageToPlayer += tally.DamageToPlayer;
            }
        }
    };
    for (const EnemyController* controller : scene.FindObjectsOfType<EnemyController>(true)) {
        alive += controller->AliveCount();
        count(controller->Tallies());
    }
    count(cleared.Tallies());
    auto fight = [](const EnemyKindTally& tally) {
        return nlohmann::json{{"killed", tally.Killed},
                              {"damageDealt", ReportNumber(tally.DamageTaken)},
                              {"damageTaken", ReportNumber(tally.DamageToPlayer)}};
    };
    nlohmann::json report = fight(total);
    report["alive"] = alive;
    int roomsDone = cleared.RoomsDone();
    for (const RoomController* room : scene.FindObjectsOfType<RoomController>(true)) {
        roomsDone += room->DoneCount();
    }
    report["roomsDone"] = roomsDone;
    report["kinds"] = nlohmann::json::object();
    for (const auto& [name, tally] : kinds) {
        report["kinds"][name] = fight(tally);
    }
    report["guns"] = GunsReport(scene);
    return report;
}

// The boss woken last: its room's variant name, the boss's name, health and rank, whether its
// fight is on, whether it died and its room is done, the damage its own attacks dealt the player
// and the seconds its fight lasted (so far); null when no boss room has woken a boss.
nlohmann::json BossReport(const Scene& scene) {
    const RoomBoss* woken = nullptr;
    for (const RoomBoss* room : scene.FindObjectsOfType<RoomBoss>(true)) {
        if (room->Boss()) {
            woken = room;
        }
    }
    if (!woken) {
        return nullptr;
    }
    const BossController& boss = *woken->Boss();
    return {{"variant", woken->BossVariant()},
            {"name", boss.BossName()},
            {"health", ReportNumber(boss.HP())},
            {"rank", woken->Rank()},
            {"active", boss.IsActive()},
            {"dead", boss.HP() <= 0.0f},
            {"roomDone", woken->DoneCount() > 0},
            {"damageToPlayer", ReportNumber(boss.DamageToPlayer())},
            {"fightSeconds", ReportNumber(static_cast<float>(boss.FightSeconds()))}};
}

// What the player's special guns did in the run: the damage the flame's shield spared the player,
// and the blasts of the rocket gun in hand with the most enemies one of them hit (null without
// one).
nlohmann::json WeaponsReport(const Scene& scene) {
    const PlayerController* player = scene.FindObjectOfType<PlayerController>(true);
    const Rocketgun* rockets = scene.FindObjectOfType<Rocketgun>(true);
    nlohmann::json rocket;
    if (rockets) {
        rocket = {{"blasts", rockets->Blasts()}, {"maxHitsPerBlast", rockets->MaxHitsPerBlast()}};
    }
    nlohmann::json prevented;
    if (player) {
        prevented = ReportNumber(player->DamagePrevented());
    }
    return {{"flame", {{"damagePrevented", std::move(prevented)}}}, {"rocket", std::move(rocket)}};
}

const char* BlockStateName(LevelBar::BlockState state) {
    switch (state) {
    case LevelBar::BlockState::Ahead:
        return "ahead";
    case LevelBar::BlockState::Fork:
        return "fork";
    case LevelBar::BlockState::Current:
        return "current";
    case LevelBar::BlockState::Complete:
        return "complete";
    }
    return "ahead";
}

nlohmann::json BlocksReport(const std::vector<LevelBar::BlockState>& states) {
    nlohmann::json blocks = nlohmann::json::array();
    for (LevelBar::BlockState state : states) {
        blocks.push_back(BlockStateName(state));
    }
    return blocks;
}

// The level's chain: its number of places, the places entered, the name on the HUD, every room
// built with its kind and rank, and the HUD row's blocks; null in a scene without a level.
nlohmann::json LevelReport(const Scene& scene) {
    const LevelController* level = scene.FindObjectOfType<LevelController>(true);
    if (!level) {
        return nullptr;
    }
    nlohmann::json rooms = nlohmann::json::array();
    for (const LevelController::BuiltRoom& room : level->BuiltRooms()) {
        rooms.push_back({{"title", room.Title}, {"rank", room.Rank}});
    }
    return {{"places", level->RoomCount()},
            {"current", level->RoomCurrent()},
            {"name", level->LevelNameText()},
            {"rooms", std::move(rooms)},
            {"blocks", BlocksReport(level->Bar().BlockStates())}};
}

// The pickups of a level: how many were created and how many arrived, with the amount the
// arrivals credited, in all and per kind (a kind outside the known ones under its number).
nlohmann::json PickupsReport(const std::map<PIckableType, PickableController::Tally>& tallies) {
    const std::vector<std::string> names = PickableTypeNames();
    int created = 0;
    int collected = 0;
    nlohmann::json types = nlohmann::json::object();
    for (const auto& [type, tally] : tallies) {
        const auto index = static_cast<std::size_t>(type);
        const std::string name = index < names.size() ? names[index] : std::to_string(index);
        types[name] = {{"created", tally.Created},
                       {"collected", tally.Collected},
                       {"collectedValue", ReportNumber(tally.CollectedValue)}};
        created += tally.Created;
        collected += tally.Collected;
    }
    return {{"created", created}, {"collected", collected}, {"types", std::move(types)}};
}

// The pickups of the level in the scene; null in a scene without a pickup spawner.
nlohmann::json PickupsReport(const Scene& scene) {
    const PickableController* spawner = scene.FindObjectOfType<PickableController>(true);
    return spawner ? PickupsReport(spawner->Tallies()) : nlohmann::json();
}

// The experience bar of the level: levels gained, the experience toward the next and what it
// needs; null outside a level.
nlohmann::json ExperienceReport(const Scene& scene) {
    const XPBar* bar = scene.FindObjectOfType<XPBar>(true);
    if (!bar) {
        return nullptr;
    }
    return {{"level", bar->GetLevel()},
            {"value", ReportNumber(bar->Value())},
            {"need", ReportNumber(bar->NeedToLevel())}};
}

// The record name of each upgrade taken in this level, in the order taken.
nlohmann::json UpgradesReport(const Scene& scene) {
    const UpgradesController* upgrades = scene.FindObjectOfType<UpgradesController>(true);
    return upgrades ? nlohmann::json(upgrades->TakenNames()) : nlohmann::json::array();
}

nlohmann::json TimeScaleReport(const std::vector<LevelTracker::TimeScaleChange>& changes) {
    nlohmann::json report = nlohmann::json::array();
    for (const LevelTracker::TimeScaleChange& change : changes) {
        report.push_back({{"seconds", change.Seconds},
                          {"scale", ReportNumber(change.Scale)},
                          {"offerOpen", change.OfferOpen}});
    }
    return report;
}

// "Win" or "Lose" from its end screen, "Left" for a level left from the pause panel, else null.
nlohmann::json LevelResult(const LevelTracker::Level& level) {
    if (level.Result) {
        return GameStateName(*level.Result);
    }
    return level.Left ? nlohmann::json("Left") : nlohmann::json();
}

nlohmann::json RoomDamageReport(const std::map<std::string, float>& damage) {
    nlohmann::json report = nlohmann::json::object();
    for (const auto& [title, amount] : damage) {
        report[title] = ReportNumber(amount);
    }
    return report;
}

} // namespace

nlohmann::json MakeRunReport(Scene& scene, const SettingsStore& store,
                             const std::vector<AnalyticsReport>& reports, std::uint64_t frames,
                             double seconds, const ClearedRoomsTally& cleared) {
    nlohmann::json report;
    const LevelManager* levelManager = scene.FindObjectOfType<LevelManager>(true);
    // Spelled out as json on both sides: a null `const char*` would not make a JSON null.
    report["state"] =
        levelManager ? nlohmann::json(GameStateName(levelManager->GetState())) : nlohmann::json();
    report["TotalLevel"] = store.GetInt(TotalLevelKey);
    report["LevelUI"] = store.GetInt(LevelUIKey);
    report["Level"] = store.GetInt(LevelKey);

    nlohmann::json keys = nlohmann::json::object();
    for (const StoreEntry& entry : store.Entries()) {
        if (entry.Type == StoreValueType::Int) {
            keys[entry.Key] = entry.IntValue;
        } else {
            keys[entry.Key] = ReportNumber(entry.FloatValue);
        }
    }
    report["store"] = std::move(keys);

    nlohmann::json sent = nlohmann::json::array();
    for (const AnalyticsReport& entry : reports) {
        nlohmann::json item{{"label", entry.Label}};
        if (entry.Type == AnalyticsReport::Kind::GameStarted) {
            item["event"] = "game_started";
        } else {
            item["event"] = "game_finished";
            item["completed"] = entry.Completed;
            item["score"] = ReportNumber(entry.Score);
        }
        sent.push_back(std::move(item));
    }
    report["analytics"] = std::move(sent);

    const Time& time = scene.GetTime();
    report["frames"] = frames;
    report["seconds"] = seconds;
    report["timeScale"] = ReportNumber(time.TimeScale());
    report["audioPaused"] = scene.Services().Audio.IsPaused();
    report["player"] = PlayerReport(scene);
    report["enemies"] = EnemiesReport(scene, cleared);
    report["boss"] = BossReport(scene);
    report["weapons"] = WeaponsReport(scene);
    report["level"] = LevelReport(scene);
    report["cash"] = ReportNumber(store.GetFloat(PlayerCashKey));
    report["bio"] = ReportNumber(store.GetFloat(PlayerBioKey));
    report["pickups"] = PickupsReport(scene);
    report["xp"] = ExperienceReport(scene);
    report["upgrades"] = UpgradesReport(scene);
    return report;
}

nlohmann::json PlayedLevelsReport(const std::vector<LevelTracker::Level>& levels) {
    nlohmann::json report = nlohmann::json::array();
    for (const LevelTracker::Level& level : levels) {
        report.push_back({{"level", level.Number},
                          {"result", LevelResult(level)},
                          {"seconds", level.Seconds},
                          {"rooms", level.Rooms},
                          {"damageTaken", ReportNumber(level.DamageTaken)},
                          {"roomDamage", RoomDamageReport(level.RoomDamage)},
                          {"cause", level.Cause},
                          {"startCash", ReportNumber(level.StartCash)},
                          {"startBio", ReportNumber(level.StartBio)},
                          {"chain", BlocksReport(level.Chain)},
                          {"cash", ReportNumber(level.Cash)},
                          {"bio", ReportNumber(level.Bio)},
                          {"pickups", PickupsReport(level.Pickups)},
                          {"xp", {{"level", level.XPLevel}, {"value", ReportNumber(level.XPValue)}}},
                          {"upgrades", level.Upgrades},
                          {"timeScale", TimeScaleReport(level.TimeScale)},
                          {"hazards", HazardsReport({level})}});
    }
    return report;
}

nlohmann::json HazardsReport(const std::vector<LevelTracker::Level>& levels) {
    std::map<std::string, HazardTally::Hits> kinds;
    HazardTally::Hits total;
    for (const LevelTracker::Level& level : levels) {
        for (const auto& [name, hits] : level.Hazards) {
            for (HazardTally::Hits* sum : {&total, &kinds[name]}) {
                sum->Count += hits.Count;
                sum->Damage += hits.Damage;
            }
        }
    }
    auto entry = [](const HazardTally::Hits& hits) {
        return nlohmann::json{{"hits", hits.Count}, {"damage", ReportNumber(hits.Damage)}};
    };
    nlohmann::json report = entry(total);
    report["kinds"] = nlohmann::json::object();
    for (const auto& [name, hits] : kinds) {
        report["kinds"][name] = entry(hits);
    }
    return report;
}

nlohmann::json ShopsReport(const std::vector<ShopTracker::Purchase>& purchases) {
    nlohmann::json report = nlohmann::json::array();
    for (const ShopTracker::Purchase& purchase : purchases) {
        nlohmann::json entry{{"level", purchase.Level},
                             {"shop", purchase.Shop},
                             {"item", purchase.Item},
                             {"price", ReportNumber(purchase.Price)}};
        if (purchase.Shop == "bio") {
            entry["value"] = ReportNumber(purchase.Value);
        }
        report.push_back(std::move(entry));
    }
    return report;
}

nlohmann::json WeaponStatesReport(const Scene& scene, const SettingsStore& store) {
    static constexpr const char* StateNames[] = {"not owned", "owned", "in use"};
    nlohmann::json guns = nlohmann::json::array();
    for (const WeaponData* gun : scene.Services().Content.Records<WeaponData>()) {
        const int state = store.GetInt(WeaponInventoryKey(gun->ID));
        guns.push_back({{"title", gun->Title},
                        {"id", gun->ID},
                        {"state", state >= 0 && state <= 2 ? nlohmann::json(StateNames[state])
                                                           : nlohmann::json(state)}});
    }
    return {{"equipped", store.GetInt(PlayerWeaponEquipKey)}, {"guns", std::move(guns)}};
}

} // namespace roomfall
