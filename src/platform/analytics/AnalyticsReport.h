#pragma once

#include <string>

namespace roomfall {

// One report sent to the analytics service, as a sink records it. Completed and Score belong to
// GameFinished reports only and stay false and 0 on GameStarted ones.
struct AnalyticsReport {
    enum class Kind { GameStarted, GameFinished };

    Kind Type = Kind::GameStarted;
    std::string Label;
    bool Completed = false;
    float Score = 0.0f;

    bool operator==(const AnalyticsReport&) const = default;
};

} // namespace roomfall
