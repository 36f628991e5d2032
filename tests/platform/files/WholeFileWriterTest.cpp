/*
 * Checks that WriteWholeFile either puts the complete new contents in place or throws and leaves
 * what was there before. The tests cause real failures through the system: a device that is always
 * full, a missing folder, a folder in place of a file and a limit on file size. After most writes
 * they list the folder as well, so that a leftover partial file is noticed. They rely on Linux
 * devices and POSIX calls.
 */
#include "platform/files/WholeFileWriter.h"

#include "platform/store/TemporaryFolder.h"

#include <csignal>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

std::vector<std::string> Entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no particular order, so the names are sorted to compare them with a
    // fixed list.
    std::ranges::sort(names);
    return names;
}

// The message of the error the write throws, or "" when it succeeds.
std::string WriteError(const std::filesystem::path& path, std::string_view bytes) {
    // Errors from std::filesystem derive from std::runtime_error too and are caught here; other
    // exceptions pass through and fail the test.
    try {
        WriteWholeFile(path, bytes);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "";
}

TEST(WholeFileWriterTest, ReplacesTheFileAndLeavesNothingElseBeside) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "runs.csv";
    // The old text is longer than the new, so overwriting without dropping the rest would leave a
    // visible tail.
    WriteBytes(path, "old and longer text\n");

    WriteWholeFile(path, "new\n");

    EXPECT_EQ(ReadBytes(path), "new\n");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"runs.csv"});
}

TEST(WholeFileWriterTest, AFailedWriteNamesTheFileAndLeavesNoPartOfIt) {
    const TemporaryFolder folder;
    struct FailCase {
        const char* Name;
        std::filesystem::path Path;
        const char* Reason;
    };
    for (const FailCase& c :
         {FailCase{"a full device", "/dev/full", "No space left on device"},
          FailCase{"a missing folder", folder.Path() / "missing" / "a.csv", "No such file"},
          FailCase{"a folder", folder.Path(), "Is a directory"}}) {
        SCOPED_TRACE(c.Name);
        const std::string message = WriteError(c.Path, "bytes");
        EXPECT_THAT(message, HasSubstr("cannot write " + c.Path.string()));
        EXPECT_THAT(message, HasSubstr(c.Reason));
    }
    // The folder must still be empty: the failed write below "missing" may not have created that
    // folder either.
    EXPECT_TRUE(Entries(folder.Path()).empty());
}

TEST(WholeFileWriterTest, ALinkToAFullDeviceFailsAndALinkToAFileKeepsTheLink) {
    const TemporaryFolder folder;
    std::filesystem::create_symlink("/dev/full", folder.Path() / "full.csv");
    EXPECT_THAT(WriteError(folder.Path() / "full.csv", "bytes"), HasSubstr("No space left on device"));

    WriteBytes(folder.Path() / "target.csv", "old\n");
    // The relative target is resolved from the folder that holds the link. Writing must go through
    // to target.csv; moving a new file over link.csv would replace the link itself.
    std::filesystem::create_symlink("target.csv", folder.Path() / "link.csv");
    WriteWholeFile(folder.Path() / "link.csv", "new\n");
    EXPECT_TRUE(std::filesystem::is_symlink(folder.Path() / "link.csv"));
    EXPECT_EQ(ReadBytes(folder.Path() / "target.csv"), "new\n");
    EXPECT_EQ(Entries(folder.Path()), (std::vector<std::string>{"full.csv", "link.csv", "target.csv"}));
}

// A disk that fills up part way through the file: a child process whose files may not grow past
// 1,000 bytes writes 100,000 over a file that holds a complete earlier version.
TEST(WholeFileWriterTest, ADiskThatFillsUpKeepsTheEarlierFileWhole) {
    const TemporaryFolder folder;
    const std::filesystem::path path = folder.Path() / "chart.png";
    WriteBytes(path, "the earlier chart");

    // The limit applies to a whole process and a lowered hard limit cannot normally be raised
    // again, so it is set in a child and the test process stays unaffected.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default SIGXFSZ kills a process that exceeds the limit. When it is ignored, the write
        // fails with "File too large" and the error can be examined.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string message = WriteError(path, std::string(100000, 'x'));
        // _exit skips destructors, so the child does not run the one of the folder that the parent
        // still has to inspect. Status 0 means the expected message was found.
        _exit(message.find("cannot write " + path.string() + ": File too large") == std::string::npos ? 1
                                                                                                      : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit status has meaning only if the child ended by itself, so WIFEXITED is tested first.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the write fails with an error naming the file";
    EXPECT_EQ(ReadBytes(path), "the earlier chart");
    EXPECT_EQ(Entries(folder.Path()), std::vector<std::string>{"chart.png"}) << "no partial file is left";
}

} // namespace
} // namespace roomfall
