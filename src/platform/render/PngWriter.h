#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

// Writes RGBA bytes, top row first, as a whole PNG file (never one cut short); throws RenderError
// naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& pixels);

} // namespace roomfall
