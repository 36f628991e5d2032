/*
 * Builds the text of a store failure: a fixed prefix, the store's name, then the problem, with
 * file paths quoted.
 */
#include "store/StoreError.h"

namespace roomfall {

StoreError::StoreError(std::string_view storeName, std::string_view problem)
    : std::runtime_error("settings store " + std::string(storeName) + ": " + std::string(problem)) {
}

std::string StoreName(const std::filesystem::path& path) {
    std::string quoted = "\"";
    quoted += path.string();
    quoted += '"';
    return quoted;
}

} // namespace roomfall
