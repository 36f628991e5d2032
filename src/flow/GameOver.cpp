/*
 * Fills and shows the end screen from a state and results handed over beforehand. Creating the
 * screen pauses the audio, its first frame runs ShowUI, and the button asks the level manager for
 * a reload. End and SetResults must therefore be called before that first frame.
 */
#include "flow/GameOver.h"

#include "flow/LevelManager.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/TextLabel.h"

namespace roomfall {

void GameOver::Describe(TypeBuilder& type) {
    type.Field("_result", &GameOver::_result)
        .Field("_win", &GameOver::_win)
        .Field("_lose", &GameOver::_lose)
        .Field("_rowNames", &GameOver::_rowNames)
        .Field("_rowValues", &GameOver::_rowValues)
        .Field("_state", &GameOver::_state, GameStateNames())
        .Method("ShowUI", &GameOver::ShowUI)
        .Method("BackToMenu", &GameOver::BackToMenu);
}

void GameOver::OnCreate() {
    // The pause outlasts this screen; LevelManager::OnCreate lifts it when the scene loads again.
    GetScene().Services().Audio.SetPaused(true);
}

void GameOver::ShowUI() {
    // Every state but Win picks the lose heading, the initial Menu included.
    GameObject* panel = _state == GameState::Win ? _win.Get() : _lose.Get();
    if (panel) {
        panel->SetActive(true);
    }
    std::string names;
    std::string values;
    for (const ResultRow& row : ResultRows(_results)) {
        // The break goes before each row but the first, in both strings alike, so line n of the
        // names stands beside line n of the values.
        names += (names.empty() ? "" : "\n") + row.Name;
        values += (values.empty() ? "" : "\n") + row.Value;
    }
    if (TextLabel* label = _rowNames.Get()) {
        label->SetText(std::move(names));
    }
    if (TextLabel* label = _rowValues.Get()) {
        label->SetText(std::move(values));
    }
}

void GameOver::BackToMenu() {
    if (auto* levelManager = GetScene().FindObjectOfType<LevelManager>()) {
        levelManager->LoadNextLevel();
    }
}

} // namespace roomfall
