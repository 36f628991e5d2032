#pragma once

#include <filesystem>
#include <string_view>

namespace roomfall {

// Where saved progress lives when no --store is given: $XDG_DATA_HOME/roomfall/progress.db, or
// $HOME/.local/share/roomfall/progress.db when XDG_DATA_HOME is unset, empty or not absolute (a relative
// value is invalid for that variable and ignored). Throws StoreError when neither yields a folder.
std::filesystem::path DefaultStorePath();

// The same rule on given values; an empty view stands for an unset variable.
std::filesystem::path DefaultStorePath(std::string_view xdgDataHome, std::string_view home);

} // namespace roomfall
