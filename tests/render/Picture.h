#pragma once

#include "platform/ui/ScreenRect.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>
#include <vector>

namespace roomfall {

// A rendered picture of the game screen, read back from the renderer or from a PNG, looked at in
// game-screen pixels (origin bottom-left, y up) of a screen of the given height (the reference
// 960 unless told).
class Picture {
public:
    using Match = std::function<bool(glm::ivec3 rgb)>;

    // RGBA bytes, top row first.
    Picture(glm::ivec2 size, std::vector<std::uint8_t> rgba, float screenHeight = 960.0f);
    static Picture Load(const std::filesystem::path& png, float screenHeight = 960.0f);

    glm::ivec2 Size() const { return _size; }
    glm::ivec3 At(glm::vec2 screenPoint) const;
    // The smallest rectangle holding every pixel that matches, or nothing when none does.
    std::optional<ScreenRect> BoundsOf(const Match& matches) const;
    std::size_t Count(const Match& matches) const;
    std::size_t DistinctColors() const;
    // The mean over all pixels and channels of the absolute difference, 0 to 255.
    double MeanDifference(const Picture& other) const;

private:
    glm::ivec3 Pixel(int x, int row) const;

    glm::ivec2 _size;
    std::vector<std::uint8_t> _rgba;
    float _screenHeight;
};

} // namespace roomfall
