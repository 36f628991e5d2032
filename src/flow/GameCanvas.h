#pragma once

#include "platform/scene/Ref.h"
#include "vocabulary/GameScreen.h"

namespace roomfall {

class GameObject;
class TextLabel;
class TypeBuilder;

// The game screen: its pause control and pause panel, the in-level shop panel and its closing.
//
// The player's pause is one for the whole game, whoever asks for it: the pause control, Escape in
// the window, the window losing focus. It holds the scene's clocks still (Time's pause, apart from
// the time scale), silences the audio and dims the play area under the pause panel (Resume, the
// sound switch, leaving the level). The game's own stops, the upgrade offer's and the shop panel's
// time scale 0, go on beneath it, open or close while it is held, and are still there when it ends.
// A pause is taken only while a level is being played: not in the menu between levels, nor once
// the level has ended.
class GameCanvas final : public GameScreen {
public:
    static void Describe(TypeBuilder& type);

    GameObject* Shop() const override { return _shop.Get(); }
    // The game screen's controls: 0 pauses the game, any other value resumes it.
    void Pause(float time);
    void OpenPause();
    void Resume();
    // Escape: pauses, or resumes a paused game.
    void TogglePause();
    bool IsPaused() const;
    // The pause panel's way out: the level's run is abandoned and the scene reloads at the level
    // reached, which is the menu between levels from level 2 on and the first level again before.
    void LeaveLevel();
    // Hides the shop panel: its close control. The shop zone that opened it resumes the game.
    void CloseShop();

protected:
    // Shows the pause control on every level, and names the way out the panel offers.
    void OnStart() override;

private:
    // Whether the level is being played: a scene without a level manager always is.
    bool Playing() const;

    Ref<GameObject> _pauseButton;
    Ref<GameObject> _pausePanel;
    Ref<TextLabel> _leaveLabel;
    Ref<GameObject> _shop;
};

} // namespace roomfall
