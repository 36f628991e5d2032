/*
 * Holds a picture as RGBA bytes, top row first, and answers questions about it in screen
 * coordinates that start at the bottom left. Conversions scale by the ratio of picture height to
 * screen height and flip the vertical axis. Colour tests see red, green and blue only.
 */
#include "Picture.h"

#include <algorithm>
#include <cstdlib>
#include <glm/common.hpp>
#include <stb_image.h>
#include <stdexcept>
#include <unordered_set>

namespace roomfall {

Picture::Picture(glm::ivec2 size, std::vector<std::uint8_t> rgba, float screenHeight)
    : _size(size), _rgba(std::move(rgba)), _screenHeight(screenHeight) {
}

Picture Picture::Load(const std::filesystem::path& png, float screenHeight) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The last argument makes stb_image deliver four channels whatever the file has, so the size
    // computed below always fits and channels goes unused.
    std::uint8_t* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        throw std::runtime_error("cannot read " + png.string());
    }
    std::vector<std::uint8_t> rgba(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    // The pixels were copied into the vector above, so the library's buffer can be released here.
    stbi_image_free(pixels);
    return Picture({width, height}, std::move(rgba), screenHeight);
}

glm::ivec3 Picture::Pixel(int x, int row) const {
    const std::size_t index = (static_cast<std::size_t>(row) * _size.x + x) * 4;
    return {_rgba[index], _rgba[index + 1], _rgba[index + 2]};
}

glm::ivec3 Picture::At(glm::vec2 screenPoint) const {
    const float scale = static_cast<float>(_size.y) / _screenHeight;
    const int x = std::clamp(static_cast<int>(screenPoint.x * scale), 0, _size.x - 1);
    // For a picture 1920 high and a screen of 960 the scale is 2. A point at y = 960 gives row 0;
    // y = 0 gives 1920, which the clamp brings back to the last row, 1919.
    const int row = std::clamp(static_cast<int>((_screenHeight - screenPoint.y) * scale), 0, _size.y - 1);
    return Pixel(x, row);
}

std::optional<ScreenRect> Picture::BoundsOf(const Match& matches) const {
    std::optional<ScreenRect> bounds;
    const float scale = _screenHeight / static_cast<float>(_size.y);
    for (int row = 0; row < _size.y; ++row) {
        for (int x = 0; x < _size.x; ++x) {
            if (!matches(Pixel(x, row))) {
                continue;
            }
            // Inverse of the mapping in At: row 0 lies at the full screen height.
            const glm::vec2 point(static_cast<float>(x) * scale,
                                  _screenHeight - static_cast<float>(row) * scale);
            if (!bounds) {
                bounds = ScreenRect{point, point};
            }
            bounds->Min = glm::min(bounds->Min, point);
            bounds->Max = glm::max(bounds->Max, point);
        }
    }
    return bounds;
}

std::size_t Picture::Count(const Match& matches) const {
    std::size_t count = 0;
    for (int row = 0; row < _size.y; ++row) {
        for (int x = 0; x < _size.x; ++x) {
            count += matches(Pixel(x, row)) ? 1 : 0;
        }
    }
    return count;
}

std::size_t Picture::DistinctColors() const {
    std::unordered_set<std::uint32_t> colors;
    for (std::size_t index = 0; index + 3 < _rgba.size(); index += 4) {
        colors.insert(static_cast<std::uint32_t>(_rgba[index]) << 16 |
                      static_cast<std::uint32_t>(_rgba[index + 1]) << 8 | _rgba[index + 2]);
    }
    return colors.size();
}

double Picture::MeanDifference(const Picture& other) const {
    if (other._size != _size) {
        // Pictures of different sizes cannot be compared byte by byte, so they count as differing
        // by the maximum.
        return 255.0;
    }
    double total = 0.0;
    for (std::size_t index = 0; index < _rgba.size(); ++index) {
        if (index % 4 != 3) {
            total += std::abs(static_cast<int>(_rgba[index]) - static_cast<int>(other._rgba[index]));
        }
    }
    // Alpha was skipped, so only three of every four bytes went into the total.
    return total / (static_cast<double>(_rgba.size()) * 0.75);
}

} // namespace roomfall
