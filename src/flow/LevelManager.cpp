/*
 * Carries a level from scene load to reload, with progress passed on through the settings store.
 * OnCreate resets the clocks and audio, settles the saved counters, and then waits in Menu or, on
 * level 1, goes straight to StartGame. EndGame moves the counters on, flushes them and schedules
 * ShowEndGame, which hands the tally's figures to the end screen. That screen's button and
 * AbandonLevel both end in LoadNextLevel, which asks for a reload, and the next OnCreate reads the
 * counters back.
 */
#include "flow/LevelManager.h"

#include "flow/GameOver.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/math/VectorMath.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "player/Wallet.h"
#include "presentation/PlayerView.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>

namespace roomfall {

void LevelManager::Describe(TypeBuilder& type) {
    // The mode names stand in the order of GameMode's values. ShowEndGame is also registered as a
    // timed call, since EndGame schedules it by that name.
    type.Field("_state", &LevelManager::_state, GameStateNames())
        .Field("_mode", &LevelManager::_mode, {"Standard", "Survival"})
        .Field("_level", &LevelManager::_level)
        .Within(0, 1000)
        .Field("_gameMenu", &LevelManager::_gameMenu)
        .Field("_gameOver", &LevelManager::_gameOver)
        .Field("_menuBackdrop", &LevelManager::_menuBackdrop)
        .Field("_isLoadLevelGround", &LevelManager::_isLoadLevelGround)
        .Method("PrepareGame", &LevelManager::PrepareGame)
        .Method("StartGame", &LevelManager::StartGame)
        .Method("LoadNextLevel", &LevelManager::LoadNextLevel)
        .Method("ShowEndGame", &LevelManager::ShowEndGame)
        .TimedCall("ShowEndGame");
}

void LevelManager::OnCreate() {
    GetScene().GetTime().SetTimeScale(1.0f);
    GetScene().GetTime().SetPaused(false);
    // The last level's end screen silenced the game; this level is heard again.
    GetScene().Services().Audio.SetPaused(false);
    SettingsStore& store = GetScene().Services().Store;
    if (_level > 0) {
        // `_level` counts levels already won: 3 stores 3, 3 and 4, so level 4 is played. The cap
        // keeps won + 1 from passing HighestLevel.
        const int won = std::min(_level, HighestLevel - 1);
        store.SetInt(LevelUIKey, won);
        store.SetInt(LevelKey, won);
        store.SetInt(TotalLevelKey, won + 1);
    } else if (store.GetInt(TotalLevelKey) == 0) {
        // Levels count from 1, so a total of 0 means no progress has been saved yet.
        store.SetInt(TotalLevelKey, 1);
        store.SetInt(LevelUIKey, 0);
    }
    // The weapon shop unlocks guns by the player's level: the levels reached so far, counted from 0.
    // It never falls, so a level override below the best reached keeps the guns unlocked.
    const int playerLevel = store.GetInt(TotalLevelKey) - 1;
    if (playerLevel > store.GetInt(PlayerLevelKey)) {
        store.SetInt(PlayerLevelKey, playerLevel);
    }
    // Must come before StartGame, which sets Game. The counters are settled by now, as the level 1
    // check and the analytics label both read them.
    _state = GameState::Menu;
    if (store.GetInt(TotalLevelKey) == 1) {
        StartGame();
    }
}

void LevelManager::OnStart() {
    Wallet(GetScene()).ShowBalances();
}

std::string LevelManager::LevelLabel() const {
    return "Level_" + std::to_string(GetScene().Services().Store.GetInt(TotalLevelKey));
}

void LevelManager::PrepareGame() {
    if (GameObject* backdrop = _menuBackdrop.Get()) {
        backdrop->SetActive(false);
    }
    if (_isLoadLevelGround) {
        StartRoutine(LoadGround());
    }
}

Routine LevelManager::LoadGround() {
    const glm::vec3 fullSize(1.0f);
    while (true) {
        Transform& transform = GetTransform();
        // Tested before each step, so a level already at full size ends the routine without a
        // wait.
        if (ApproximatelyEqual(transform.LocalScale(), fullSize)) {
            co_return;
        }
        transform.SetLocalScale(
            MoveTowards(transform.LocalScale(), fullSize, GetScene().GetTime().DeltaTime()));
        co_await NextPhysicsTick{};
    }
}

void LevelManager::StartGame() {
    _state = GameState::Game;
    if (_gameMenu) {
        _gameMenu->SetActive(false);
    }
    if (auto* view = GetScene().FindObjectOfType<PlayerView>()) {
        view->SetEnabled(true);
    }
    if (auto* player = GetScene().FindObjectOfType<PlayerController>()) {
        player->SetEnabled(true);
    }
    // Opens the tally that EndGame closes and ShowEndGame reads.
    _tally.Begin(GetScene());
    GetScene().Services().Analytics.GameStarted(LevelLabel());
}

void LevelManager::EndGame(GameState state) {
    SettingsStore& store = GetScene().Services().Store;
    _state = state;
    int level = store.GetInt(LevelKey);
    bool completed = state == GameState::Win;
    // A win moves all three counters up by one, each capped at HighestLevel. Any other outcome
    // leaves them, so the reload brings the same level back.
    if (completed) {
        // A win at the highest level plays it again.
        store.SetInt(TotalLevelKey, std::min(store.GetInt(TotalLevelKey) + 1, HighestLevel));
        store.SetInt(LevelUIKey, std::min(store.GetInt(LevelUIKey) + 1, HighestLevel));
        level = std::min(level + 1, HighestLevel);
    } else {
        // Whatever state was passed in, an end that is not a win is kept as Lose, so the end
        // screen and the sounds see one of two outcomes.
        _state = GameState::Lose;
    }
    _tally.End(GetScene());
    GetScene().Services().Analytics.GameFinished(LevelLabel(), completed, 1.0f);
    store.SetInt(LevelKey, level);
    // The level's credits and progress survive a power cut from here on.
    store.Flush();
    // Called by its registered name, so a rename must change this string and both entries in
    // Describe.
    Invoke("ShowEndGame", 0.2f);
}

void LevelManager::AbandonLevel() {
    // Outside play there is no run to report, so a second way out after the level has ended does
    // nothing.
    if (_state != GameState::Game) {
        return;
    }
    GetScene().Services().Analytics.GameFinished(LevelLabel(), false, 1.0f);
    // Goes past EndGame: no counter moves and no end screen opens.
    LoadNextLevel();
}

void LevelManager::CountKill() {
    _tally.CountKill();
}

void LevelManager::ShowEndGame() {
    if (!_gameOver) {
        return;
    }
    // The second argument says whether the level was lost.
    _results = _tally.Finish(GetScene(), _state != GameState::Win);
    // Activating first is fine for the order: the screen reads its state and results on its first
    // frame, after the two calls below.
    _gameOver->SetActive(true);
    if (auto* screen = _gameOver->GetComponent<GameOver>()) {
        screen->End(_state);
        screen->SetResults(_results);
    }
}

void LevelManager::LoadNextLevel() {
    GetScene().RequestReload();
}

} // namespace roomfall
