/*
 * Reacts to the controls of the game screen, whose actions are registered by name in `Describe`.
 */
#include "flow/GameCanvas.h"

#include "flow/SavedProgress.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"

namespace roomfall {

void GameCanvas::Describe(TypeBuilder& type) {
    type.Field("_pauseButton", &GameCanvas::_pauseButton)
        .Field("_shop", &GameCanvas::_shop)
        .Method("Pause", &GameCanvas::Pause)
        .Method("CloseShop", &GameCanvas::CloseShop);
}

void GameCanvas::OnStart() {
    // The counter is 1 on the first level, which starts without the menu.
    if (GetScene().Services().Store.GetInt(TotalLevelKey) == 1 && _pauseButton) {
        _pauseButton->SetActive(true);
    }
}

// A pause does not outlast the level, since `LevelManager::OnCreate` sets the scale back to 1.
void GameCanvas::Pause(float time) {
    GetScene().GetTime().SetTimeScale(time);
}

void GameCanvas::CloseShop() {
    if (GameObject* shop = _shop.Get()) {
        shop->SetActive(false);
    }
}

} // namespace roomfall
