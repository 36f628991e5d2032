#pragma once

#include <string_view>

namespace roomfall {

// Where the game sends its two analytics reports: one when a level's run starts and one when it ends.
// The level label reads "Level_" followed by the level number.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;

    virtual void GameStarted(std::string_view levelLabel) = 0;
    virtual void GameFinished(std::string_view levelLabel, bool completed, float score) = 0;
};

} // namespace roomfall
