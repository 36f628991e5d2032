/*
 * Runs small shell scripts through ChildProcessPool and checks what its callback reports for each:
 * a clean end, an exit code, a signal or a failed start. Output and errors go to files named per
 * child, which the test reads after RunAll returns.
 */
#include "app/ChildProcessPool.h"

#include "platform/store/TemporaryFolder.h"

#include <csignal>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

TEST(ChildProcessPoolTest, TellsHowEachChildEndedAndKeepsItsOutput) {
    const TemporaryFolder folder;
    // The pool is given the shell as its program, so a child holds only the shell's arguments and
    // its two output files.
    auto child = [&](const std::string& script, const std::string& name) {
        return ChildProcessPool::Child{
            {"-c", script}, folder.Path() / (name + ".out"), folder.Path() / (name + ".err")};
    };
    // In the third script $$ is the shell's own process ID, so it kills itself. In the last, read
    // fails at the end of input, and only then does echo run.
    const std::vector<ChildProcessPool::Child> children{
        child("echo done; echo oops >&2", "clean"), child("exit 3", "code"), child("kill -SEGV $$", "signal"),
        child("read line || echo no input", "input")};
    std::vector<ChildProcessPool::Exit> exits(children.size());
    std::vector<int> ends(children.size(), 0);

    ChildProcessPool("/bin/sh", 2)
        .RunAll(children, [&](std::size_t index, const ChildProcessPool::Exit& exit) {
            // Stored by index, so the checks below do not depend on the order in which children
            // end.
            exits.at(index) = exit;
            ++ends.at(index);
        });

    EXPECT_EQ(ends, std::vector<int>(children.size(), 1)) << "each child ends once";
    EXPECT_TRUE(exits[0].Clean());
    EXPECT_EQ(ReadBytes(folder.Path() / "clean.out"), "done\n");
    EXPECT_EQ(ReadBytes(folder.Path() / "clean.err"), "oops\n");
    EXPECT_EQ(exits[1].Code, 3);
    EXPECT_FALSE(exits[1].Clean());
    EXPECT_EQ(exits[2].Signal, SIGSEGV);
    EXPECT_FALSE(exits[2].Clean());
    EXPECT_EQ(ReadBytes(folder.Path() / "input.out"), "no input\n") << "a child reads no input";
}

TEST(ChildProcessPoolTest, AProgramThatCannotStartEndsEveryChildAsSuch) {
    const TemporaryFolder folder;
    const std::vector<ChildProcessPool::Child> children{
        {{}, folder.Path() / "a.out", folder.Path() / "a.err"},
        {{}, folder.Path() / "b.out", folder.Path() / "b.err"}};
    std::vector<bool> failed;

    ChildProcessPool(folder.Path() / "no-such-program", 1)
        .RunAll(children,
                [&](std::size_t, const ChildProcessPool::Exit& exit) { failed.push_back(exit.SpawnFailed); });

    // A failed start is still reported through the callback, once per child, and does not stop the
    // remaining ones.
    EXPECT_EQ(failed, std::vector<bool>({true, true}));
}

} // namespace
} // namespace roomfall
