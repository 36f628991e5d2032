/*
 * Encodes four-channel pixels as a PNG in memory before writing, so a failed encoding leaves the
 * target file untouched.
 */
#include "render/PngWriter.h"

#include "files/WholeFileWriter.h"
#include "render/RenderError.h"

#include <stb_image_write.h>
#include <stdexcept>
#include <string>

namespace roomfall {

void WritePng(const std::filesystem::path& path, glm::ivec2 size, const std::vector<std::uint8_t>& pixels) {
    std::string png;
    const auto append = [](void* context, void* data, int bytes) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(bytes));
    };
    // Rows are tightly packed, top one first; pixels must hold size.x * size.y * 4 bytes.
    if (stbi_write_png_to_func(append, &png, size.x, size.y, 4, pixels.data(), size.x * 4) == 0) {
        throw RenderError("cannot encode the screenshot " + path.string());
    }
    try {
        WriteWholeFile(path, png);
    } catch (const std::runtime_error& error) {
        // Rethrown so callers see write failures as RenderError too.
        throw RenderError(error.what());
    }
}

} // namespace roomfall
