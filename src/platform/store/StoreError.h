#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace roomfall {

// A settings store that cannot be opened, read or written. The message names the store's file.
class StoreError : public std::runtime_error {
public:
    StoreError(std::string_view storeName, std::string_view problem);
};

// How messages name a store file: its path in double quotes.
std::string StoreName(const std::filesystem::path& path);

} // namespace roomfall
