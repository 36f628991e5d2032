#pragma once

#include "app/GameSession.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/store/SqliteSettingsStore.h"
#include "vocabulary/GameState.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

class GameObject;
class LevelManager;

// Failures name the state instead of showing its bytes.
void PrintTo(GameState state, std::ostream* out);

// The level scene of the game's content (or of a variant of it) on an in-memory store and
// in-memory analytics. A test fills the store, starts the session and steps it frame by frame.
class GameSessionFixture : public ::testing::Test {
protected:
    SettingsStore& Store() { return *_store; }
    // Every run of the session starts with the gun of `startingGun` when one is given.
    GameSession& StartSession(const std::filesystem::path& contentFolder = ROOMFALL_CONTENT_DIR,
                              std::optional<int> startingGun = std::nullopt);
    GameSession& Session();
    Scene& GetScene() { return Session().GetScene(); }
    LevelManager& Manager();
    GameState State();

    // The scene object at this path; throws when there is none.
    GameObject& Object(std::string_view path);
    bool IsActive(std::string_view path) { return Object(path).ActiveInHierarchy(); }
    // How many of the player's PlayerController and PlayerView are enabled: 0, 1 or 2.
    int EnabledPlayerBehaviours();

    void StepFrames(int count);
    // Steps one frame at a time until the end screen is up; returns the frames stepped.
    int StepUntilEndScreen(int limit = 400);

    // The analytics reports sent so far, one text each: "started Level_1" or
    // "finished Level_2 completed score 1" ("not completed" for a lost run).
    std::vector<std::string> ReportTexts() const;

private:
    std::unique_ptr<SqliteSettingsStore> _store = SqliteSettingsStore::InMemory();
    MemoryAnalytics _analytics;
    std::unique_ptr<GameSession> _session;
};

} // namespace roomfall
