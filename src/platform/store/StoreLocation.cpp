/*
 * Chooses the default progress file, reading the environment in one overload and applying the rule
 * in the other.
 */
#include "store/StoreLocation.h"

#include "store/StoreError.h"

#include <cstdlib>

namespace roomfall {

namespace {

std::string_view EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // A string_view must not be built from a null pointer, so an unset variable becomes an empty
    // view.
    return value == nullptr ? std::string_view() : std::string_view(value);
}

} // namespace

std::filesystem::path DefaultStorePath() {
    return DefaultStorePath(EnvironmentValue("XDG_DATA_HOME"), EnvironmentValue("HOME"));
}

std::filesystem::path DefaultStorePath(std::string_view xdgDataHome, std::string_view home) {
    const std::filesystem::path dataHome(xdgDataHome);
    // An empty path is not absolute either, so it falls through to the home folder.
    if (dataHome.is_absolute()) {
        return dataHome / "roomfall" / "progress.db";
    }
    if (home.empty()) {
        throw StoreError("default location", "neither XDG_DATA_HOME nor HOME is set; pass --store PATH");
    }
    return std::filesystem::path(home) / ".local" / "share" / "roomfall" / "progress.db";
}

} // namespace roomfall
