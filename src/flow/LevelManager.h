#pragma once

#include "flow/GameMode.h"
#include "flow/LevelResults.h"
#include "flow/LevelTally.h"
#include "platform/scene/Ref.h"
#include "vocabulary/LevelRun.h"

namespace roomfall {

class GameObject;
class TypeBuilder;

// The run of one level: its state, the level counter in saved progress, the start (at once on
// the very first level, otherwise from the menu), the end as won or lost with its analytics
// reports, the end screen with the level's results, and the reload that begins the next level.
// Loading the level brings back full speed, ends a pause the last scene was left in, and lifts the
// audio pause that the last level's end screen set.
class LevelManager final : public LevelRun {
public:
    static void Describe(TypeBuilder& type);

    GameMode Mode() const { return _mode; }
    void SetMode(GameMode mode) { _mode = mode; }
    GameState GetState() const override { return _state; }

    // Hides the menu backdrop under the main camera and grows the level to full size.
    void PrepareGame();
    void StartGame();
    void EndGame(GameState state) override;
    void LoadNextLevel();
    void ShowEndGame();
    // The player leaves the level from the pause panel: the run counts as not completed in the
    // analytics reports, the level counters stay, and the scene reloads at the level reached. What
    // the store already holds (the cash and bio picked up) is kept.
    void AbandonLevel();

    void CountKill() override;
    // The figures of the level as its end screen opened; the end screen shows them.
    const LevelResults& Results() const { return _results; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Routine LoadGround();
    std::string LevelLabel() const;

    GameState _state = GameState::Menu;
    GameMode _mode = GameMode::Standard;
    int _level = 0;
    Ref<GameObject> _gameMenu;
    Ref<GameObject> _gameOver;
    // What the camera shows behind the menu, put away when the game starts.
    Ref<GameObject> _menuBackdrop;
    bool _isLoadLevelGround = true;
    LevelTally _tally;
    LevelResults _results;
};

} // namespace roomfall
