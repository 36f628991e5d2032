#pragma once

#include "flow/GameMode.h"
#include "flow/GameState.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class GameObject;
class TypeBuilder;

// The run of one level: its state, the level counter in saved progress, the start (at once on
// the very first level, otherwise from the menu), the end as won or lost with its analytics
// reports, the end screen, and the reload that begins the next level. Loading the level brings
// back full speed and lifts the audio pause that the last level's end screen set.
class LevelManager final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    GameMode Mode() const { return _mode; }
    void SetMode(GameMode mode) { _mode = mode; }
    GameState GetState() const { return _state; }

    // Hides the menu backdrop under the main camera and grows the level to full size.
    void PrepareGame();
    void StartGame();
    // Callers guard themselves: each call on a win raises the counters and reports again.
    void EndGame(GameState state);
    void LoadNextLevel();
    void ShowEndGame();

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
    bool _isLoadLevelGround = true;
};

} // namespace roomfall
