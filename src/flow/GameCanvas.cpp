#include "flow/GameCanvas.h"

#include "flow/LevelManager.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/TextLabel.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"

namespace roomfall {

void GameCanvas::Describe(TypeBuilder& type) {
    type.Field("_pauseButton", &GameCanvas::_pauseButton)
        .Field("_pausePanel", &GameCanvas::_pausePanel)
        .Field("_leaveLabel", &GameCanvas::_leaveLabel)
        .Field("_shop", &GameCanvas::_shop)
        .Method("Pause", &GameCanvas::Pause)
        .Method("TogglePause", &GameCanvas::TogglePause)
        .Method("LeaveLevel", &GameCanvas::LeaveLevel)
        .Method("CloseShop", &GameCanvas::CloseShop);
}

void GameCanvas::OnStart() {
    if (GameObject* button = _pauseButton.Get()) {
        button->SetActive(true);
    }
    if (TextLabel* label = _leaveLabel.Get()) {
        // The first level has no menu before it: leaving it starts it again.
        const bool firstLevel = GetScene().Services().Store.GetInt(TotalLevelKey) <= 1;
        label->SetText(firstLevel ? "Restart level" : "Back to menu");
    }
}

void GameCanvas::Pause(float time) {
    if (time == 0.0f) {
        OpenPause();
    } else {
        Resume();
    }
}

bool GameCanvas::IsPaused() const {
    return GetScene().GetTime().Paused();
}

bool GameCanvas::Playing() const {
    const LevelManager* manager = GetScene().FindObjectOfType<LevelManager>();
    return !manager || manager->GetState() == GameState::Game;
}

void GameCanvas::OpenPause() {
    if (IsPaused() || !Playing()) {
        return;
    }
    GetScene().GetTime().SetPaused(true);
    // The panel first: its sound switch applies the saved setting when it first comes up.
    if (GameObject* panel = _pausePanel.Get()) {
        panel->SetActive(true);
    }
    GetScene().Services().Audio.SetPaused(true);
    // A paused game may be left for good: what it saved is made durable.
    GetScene().Services().Store.Flush();
}

void GameCanvas::Resume() {
    if (!IsPaused()) {
        return;
    }
    GetScene().GetTime().SetPaused(false);
    if (GameObject* panel = _pausePanel.Get()) {
        panel->SetActive(false);
    }
    // The sound comes back unless the player has muted it or an offer beneath the pause holds it.
    const bool muted = GetScene().Services().Store.GetInt(SoundMutedKey) != 0;
    const auto* upgrades = GetScene().FindObjectOfType<UpgradesController>(true);
    GetScene().Services().Audio.SetPaused(muted || (upgrades && upgrades->IsOpen()));
}

void GameCanvas::TogglePause() {
    if (IsPaused()) {
        Resume();
    } else {
        OpenPause();
    }
}

void GameCanvas::LeaveLevel() {
    if (auto* manager = GetScene().FindObjectOfType<LevelManager>(); manager && IsPaused()) {
        manager->AbandonLevel();
    }
}

void GameCanvas::CloseShop() {
    if (GameObject* shop = _shop.Get()) {
        shop->SetActive(false);
    }
}

} // namespace roomfall
