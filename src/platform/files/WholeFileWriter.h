#pragma once

#include <filesystem>
#include <string_view>

namespace roomfall {

// Writes a whole file so that it is either complete or not there: the bytes go to a temporary
// file beside it, which is flushed to the disk and checked at close before it is renamed into
// place, so a full disk or an I/O error never leaves a file cut short. A target that exists and is
// not a regular file (a device such as /dev/full, a pipe) cannot be replaced and is written
// directly, and checked the same way; a link is followed to the file it names.
// Throws std::runtime_error naming the file and the reason when any step fails.
void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace roomfall
