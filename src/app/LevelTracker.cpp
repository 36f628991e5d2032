/*
 * Turns one look at the scene after each frame into a record for each level played. A change in
 * the scene's load count resets the watch, the first state other than Menu opens a level, and an
 * end screen closes it, so one load yields at most one level. While a level is open it is the last
 * entry of the list, and health drops, time scale changes and hazard hits are added to it. Totals
 * such as cash and rooms are instead overwritten whenever stock is taken: at a paused look, at the
 * end, or on a copy when a caller asks.
 */
#include "app/LevelTracker.h"

#include "app/GameSession.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "progression/UpgradesController.h"
#include "progression/XPBar.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>

namespace roomfall {

void LevelTracker::Observe(const Scene& scene, std::uint64_t frames) {
    // The remembered count is empty before the first look and an empty optional differs from any
    // number, so the first look always counts as a new load.
    const bool newLoad = scene.LoadCount() != _load;
    if (newLoad) {
        BeginLoad(scene);
    }
    const LevelManager* manager = scene.FindObjectOfType<LevelManager>(true);
    const GameState state = manager ? manager->GetState() : GameState::Menu;
    if (!_begun && state != GameState::Menu) {
        // A level that leaves the menu did so during the frame just played, so it starts at the
        // previous look's count: seen at frames = 100, it starts at 99 and frame 100 belongs to
        // it.
        BeginLevel(scene, state, newLoad ? frames : _lastFrames);
    }
    // Runs after a level may have begun and before it may end, so that a killing blow still
    // reaches the open level.
    NoteHealth();

    const LevelController* chain = _chain.Get();
    if (chain) {
        _cleared.Observe(*chain);
    }
    _stockWhilePaused = _open && scene.GetTime().Paused();
    if (_stockWhilePaused) {
        TakeStock(_levels.back(), scene, frames);
    }
    if (_open) {
        NoteTimeScale(_levels.back(), scene, frames);
        if (chain) {
            _hazards.Observe(*chain, _levels.back().Hazards);
        }
    }
    // The state alone does not end the level; it stays open until the end screen is found too.
    // Closing it last lets this look's time scale and hazards count.
    if (_open && (state == GameState::Win || state == GameState::Lose) &&
        scene.FindObjectOfType<GameOver>() != nullptr) {
        EndLevel(scene, state, frames);
    }
    _lastFrames = frames;
}

void LevelTracker::BeginLoad(const Scene& scene) {
    // Must come before the resets below, since both flags still describe the last look at the old
    // scene. An open level that was not paused then keeps neither a result nor the mark.
    if (_open && _stockWhilePaused) {
        _levels.back().Left = true;
    }
    _load = scene.LoadCount();
    _stockWhilePaused = false;
    _begun = false;
    _open = false;
    _health.reset();
    _timeScale.reset();
    // Looked up once a load: the player is not a final type, so a lookup walks the scene.
    _player = scene.FindObjectOfType<PlayerController>(true);
    _chain = scene.FindObjectOfType<LevelController>(true);
    _hazards.Forget();
    _cleared.Forget();
}

void LevelTracker::BeginLevel(const Scene& scene, GameState state, std::uint64_t startFrames) {
    _begun = true;
    _open = true;
    Level level;
    // A level won within the frame it started in has already raised the counter.
    const SettingsStore& store = scene.Services().Store;
    // For example, a store that already reads 8 after such a win gives level 7.
    level.Number = store.GetInt(TotalLevelKey) - (state == GameState::Win ? 1 : 0);
    level.StartCash = store.GetFloat(PlayerCashKey);
    level.StartBio = store.GetFloat(PlayerBioKey);
    _levels.push_back(std::move(level));
    _startFrames = startFrames;
}

void LevelTracker::NoteHealth() {
    const PlayerController* player = _player.Get();
    if (!player) {
        _health.reset();
        return;
    }
    const float health = std::max(0.0f, player->Health());
    // The first look at a player only sets the baseline. A drop from 50 to 30 adds 20, a later one
    // from 30 to -5 adds 30, and healing adds nothing but raises the baseline.
    if (_open && _health && health < *_health) {
        AddDamage(_levels.back(), *_health - health);
    }
    _health = health;
}

void LevelTracker::EndLevel(const Scene& scene, GameState state, std::uint64_t frames) {
    _open = false;
    Level& level = _levels.back();
    level.Result = state;
    TakeStock(level, scene, frames);
    if (const PlayerController* player = _player.Get(); player && state == GameState::Lose) {
        level.Cause = player->KilledBy();
    }
    ++_ended;
    _lost = _lost || state == GameState::Lose;
}

void LevelTracker::AddDamage(Level& level, float damage) const {
    level.DamageTaken += damage;
    const LevelController* chain = _chain.Get();
    if (!chain) {
        return;
    }
    if (const std::string* room = LastRoomEntered(chain->BuiltRooms(), chain->RoomCurrent())) {
        level.RoomDamage[*room] += damage;
    }
}

void LevelTracker::NoteTimeScale(Level& level, const Scene& scene, std::uint64_t frames) {
    const float scale = scene.GetTime().TimeScale();
    // The remembered scale is empty until the level's first look, which therefore always adds an
    // entry.
    if (_timeScale == scale) {
        return;
    }
    _timeScale = scale;
    const UpgradesController* upgrades = scene.FindObjectOfType<UpgradesController>(true);
    level.TimeScale.push_back({static_cast<double>(frames - _startFrames) * GameSession::FrameSeconds, scale,
                               upgrades && upgrades->IsOpen()});
}

std::vector<LevelTracker::Level> LevelTracker::Levels(const Scene& scene) const {
    std::vector<Level> levels = _levels;
    if (_open) {
        // Only the copy is filled in, so asking midway leaves the tracker's own record unchanged.
        TakeStock(levels.back(), scene, _lastFrames);
    }
    return levels;
}

// Assigns and never adds, so it can be repeated on the same level. A figure whose object is not
// found in the scene keeps its earlier value.
void LevelTracker::TakeStock(Level& level, const Scene& scene, std::uint64_t frames) const {
    level.Seconds = static_cast<double>(frames - _startFrames) * GameSession::FrameSeconds;
    if (const LevelController* chain = scene.FindObjectOfType<LevelController>(true)) {
        level.Rooms = RoomsEntered(chain->BuiltRooms(), chain->RoomCurrent());
        level.Chain = chain->Bar().BlockStates();
    }
    const SettingsStore& store = scene.Services().Store;
    level.Cash = store.GetFloat(PlayerCashKey);
    level.Bio = store.GetFloat(PlayerBioKey);
    if (const PickableController* spawner = scene.FindObjectOfType<PickableController>(true)) {
        level.Pickups = spawner->Tallies();
    }
    if (const XPBar* bar = scene.FindObjectOfType<XPBar>(true)) {
        level.XPLevel = bar->GetLevel();
        level.XPValue = bar->Value();
    }
    if (const UpgradesController* upgrades = scene.FindObjectOfType<UpgradesController>(true)) {
        level.Upgrades = upgrades->TakenNames();
    }
}

std::map<std::string, int> LevelTracker::RoomsEntered(const std::vector<LevelController::BuiltRoom>& built,
                                                      int placesEntered) {
    // With 3 rooms built and 5 places entered, 5 / 2 gives 2 rooms; 0 or 1 places give none. The
    // clamp to 0 comes before the cast because a negative number would turn into a huge unsigned
    // one.
    const std::size_t entered =
        std::min(built.size(), static_cast<std::size_t>(std::max(0, placesEntered / 2)));
    std::map<std::string, int> rooms;
    for (std::size_t index = 0; index < entered; ++index) {
        ++rooms[built[index].Title];
    }
    return rooms;
}

// The result points into `built`, so it holds only as long as that vector lives unchanged.
const std::string* LevelTracker::LastRoomEntered(const std::vector<LevelController::BuiltRoom>& built,
                                                 int placesEntered) {
    const std::size_t entered =
        std::min(built.size(), static_cast<std::size_t>(std::max(0, placesEntered / 2)));
    return entered > 0 ? &built[entered - 1].Title : nullptr;
}

} // namespace roomfall
