/*
 * Runs one game session per test over the fixture's own in-memory store and analytics, and turns
 * failed lookups into exceptions that name what is missing. StartSession has to come before any
 * call that reads the scene, since Session throws until then and Manager, State, Object and the
 * stepping calls all go through it. The store exists from construction, so a test can fill it
 * before the session loads.
 */
#include "flow/GameSessionFixture.h"

#include "flow/LevelManager.h"
#include "platform/math/NumberText.h"
#include "player/PlayerController.h"
#include "presentation/PlayerView.h"

#include <ostream>
#include <stdexcept>

namespace roomfall {

void PrintTo(GameState state, std::ostream* out) {
    *out << GameStateName(state);
}

GameSession& GameSessionFixture::StartSession(const std::filesystem::path& contentFolder,
                                              std::optional<int> startingGun) {
    // On a second call the new session is built before the old one is destroyed, and both use the
    // same store and analytics.
    _session = std::make_unique<GameSession>(*_store, _analytics, 1, contentFolder, "Level", startingGun);
    return *_session;
}

GameSession& GameSessionFixture::Session() {
    if (!_session) {
        throw std::logic_error("the test has not started its session");
    }
    return *_session;
}

LevelManager& GameSessionFixture::Manager() {
    auto* manager = GetScene().FindObjectOfType<LevelManager>(true);
    if (!manager) {
        throw std::logic_error("the scene has no LevelManager");
    }
    return *manager;
}

GameState GameSessionFixture::State() {
    return Manager().GetState();
}

GameObject& GameSessionFixture::Object(std::string_view path) {
    GameObject* object = GetScene().Find(path);
    if (!object) {
        throw std::logic_error("the scene has no object " + std::string(path));
    }
    return *object;
}

int GameSessionFixture::EnabledPlayerBehaviours() {
    const auto* controller = GetScene().FindObjectOfType<PlayerController>(true);
    const auto* view = GetScene().FindObjectOfType<PlayerView>(true);
    if (!controller || !view) {
        throw std::logic_error("the scene has no PlayerController or no PlayerView");
    }
    return (controller->Enabled() ? 1 : 0) + (view->Enabled() ? 1 : 0);
}

void GameSessionFixture::StepFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        Session().StepFrame(GameSession::FrameSeconds);
    }
}

int GameSessionFixture::StepUntilEndScreen(int limit) {
    // Counting from 1 makes the result the number of frames stepped: a screen that opens in the
    // first frame gives 1. The screen is looked at only after a step, so even one that is already
    // open costs a frame.
    for (int frames = 1; frames <= limit; ++frames) {
        StepFrames(1);
        if (IsActive("Canvas/GameOver")) {
            return frames;
        }
    }
    throw std::logic_error("the end screen did not open within " + std::to_string(limit) + " frames");
}

std::vector<std::string> GameSessionFixture::ReportTexts() const {
    std::vector<std::string> texts;
    for (const AnalyticsReport& report : _analytics.Reports()) {
        if (report.Type == AnalyticsReport::Kind::GameStarted) {
            texts.push_back("started " + report.Label);
        } else {
            texts.push_back("finished " + report.Label +
                            (report.Completed ? " completed" : " not completed") + " score " +
                            ShortestText(report.Score));
        }
    }
    return texts;
}

} // namespace roomfall
