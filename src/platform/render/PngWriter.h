#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <vector>

namespace roomfall {

// Writes RGBA bytes, top row first, as a PNG file; throws RenderError when the file cannot be
// written.
void WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& pixels);

} // namespace roomfall
