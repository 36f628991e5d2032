#pragma once

#include "flow/LevelResults.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vocabulary/GameState.h"

namespace roomfall {

class GameObject;
class TextLabel;
class TypeBuilder;

// The end screen. Opening it silences the game's audio; it shows the win or the lose heading over
// the level's results (one row a figure: names in one column, values in the other), and its button
// goes on to the next level.
class GameOver final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    void End(GameState state) { _state = state; }
    GameState State() const { return _state; }
    void SetResults(const LevelResults& results) { _results = results; }
    const LevelResults& Results() const { return _results; }
    void ShowUI();
    void BackToMenu();

protected:
    void OnCreate() override;
    // The panels are shown once the result has been handed over, on the screen's first frame.
    void OnStart() override { ShowUI(); }

private:
    Ref<TextLabel> _result;
    Ref<GameObject> _win;
    Ref<GameObject> _lose;
    Ref<TextLabel> _rowNames;
    Ref<TextLabel> _rowValues;
    GameState _state = GameState::Menu;
    LevelResults _results;
};

} // namespace roomfall
