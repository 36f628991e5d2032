#pragma once

#include "app/BalanceSummary.h"

#include <filesystem>
#include <vector>

namespace roomfall {

// Draws the sweep as a PNG: the win rate of each level as a bar with its 95 % interval as an error
// bar (left axis, percent), and the median time of its ended runs as a line (right axis, minutes).
// Throws std::runtime_error when the file cannot be written.
void DrawBalanceChart(const std::filesystem::path& path, const std::vector<LevelSummary>& levels);

} // namespace roomfall
