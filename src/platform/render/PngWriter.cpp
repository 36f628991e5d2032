/*
 * Writes tightly packed four-channel bytes as a PNG, so `pixels` must hold at least width times
 * height times 4 of them.
 */
#include "platform/render/PngWriter.h"

#include "platform/render/RenderError.h"

#include <stb_image_write.h>

namespace roomfall {

void WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& pixels) {
    if (stbi_write_png(path.string().c_str(), size.x, size.y, 4, pixels.data(), size.x * 4) == 0) {
        throw RenderError("cannot write the screenshot " + path.string());
    }
}

} // namespace roomfall
