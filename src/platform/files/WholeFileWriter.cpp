#include "files/WholeFileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace roomfall {

namespace {

[[noreturn]] void Fail(const std::filesystem::path& path, int error) {
    throw std::runtime_error("cannot write " + path.string() + ": " + std::strerror(error));
}

// Writes every byte to the open file; the errno of the first failure, or 0.
int WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes, syncs and closes the open file; the errno of the first failure, or 0. Some file systems
// report a full disk only at the sync or the close.
int WriteAndClose(int file, std::string_view bytes, bool sync) {
    int error = WriteAll(file, bytes);
    if (error == 0 && sync && ::fsync(file) != 0 && errno != EINVAL) {
        error = errno;
    }
    if (::close(file) != 0 && error == 0 && errno != EINTR) {
        error = errno;
    }
    return error;
}

void WriteInPlace(const std::filesystem::path& path, std::string_view bytes) {
    const int file = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (file < 0) {
        Fail(path, errno);
    }
    if (const int error = WriteAndClose(file, bytes, false); error != 0) {
        Fail(path, error);
    }
}

void WriteAndRename(const std::filesystem::path& path, std::string_view bytes) {
    std::random_device random;
    std::filesystem::path temporary;
    int file = -1;
    while (file < 0) {
        temporary = path;
        temporary.replace_filename("." + path.filename().string() + ".writing-" + std::to_string(random()));
        file = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST) {
            Fail(path, errno);
        }
    }
    int error = WriteAndClose(file, bytes, true);
    if (error == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        Fail(path, error);
    }
}

} // namespace

void WriteWholeFile(const std::filesystem::path& path, std::string_view bytes) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        WriteInPlace(path, bytes);
        return;
    }
    // Replacing a link would put a plain file where the link was; the file it names is replaced.
    std::error_code ignored;
    const std::filesystem::path named =
        std::filesystem::is_symlink(path, ignored) ? std::filesystem::weakly_canonical(path, ignored) : path;
    WriteAndRename(named.empty() ? path : named, bytes);
}

} // namespace roomfall
