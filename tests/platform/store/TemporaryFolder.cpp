/*
 * Gives a test a folder of its own that goes away with the object, and reads and writes whole
 * files as raw bytes.
 */
#include "platform/store/TemporaryFolder.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace roomfall {

TemporaryFolder::TemporaryFolder() {
    std::random_device entropy;
    std::uniform_int_distribution<unsigned long long> suffix;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / ("roomfall-test-" + std::to_string(suffix(entropy)));
        // create_directory returns false when the folder already exists, so a name that is taken
        // leads to another try, while other errors throw.
        if (std::filesystem::create_directory(candidate)) {
            _path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TemporaryFolder::~TemporaryFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A missing parent folder ends up here too, since the stream does not create one.
    if (!file) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

} // namespace roomfall
