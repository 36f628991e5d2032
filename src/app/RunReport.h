#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <vector>

namespace roomfall {

class Scene;
class SettingsStore;
struct AnalyticsReport;

// The JSON summary of a headless run: the game's state, the level counters, every key of the
// store, the analytics reports sent, and how long the run went.
nlohmann::json MakeRunReport(Scene& scene, const SettingsStore& store,
                             const std::vector<AnalyticsReport>& reports, std::uint64_t frames,
                             double seconds);

} // namespace roomfall
