/*
 * Runs small shell scripts as children of the pool and checks what it reports about them. Each
 * test builds a list of children with their arguments and two output paths, passes it to RunAll
 * with a callback, and then compares what the callback collected with the files the children left.
 * The temporary folder must outlive RunAll, since the children write into it.
 */
#include "app/ChildProcessPool.h"

#include "platform/store/TemporaryFolder.h"

#include <csignal>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

TEST(ChildProcessPoolTest, TellsHowEachChildEndedAndKeepsItsOutput) {
    const TemporaryFolder folder;
    auto child = [&](const std::string& script, const std::string& name) {
        return ChildProcessPool::Child{
            {"-c", script}, folder.Path() / (name + ".out"), folder.Path() / (name + ".err")};
    };
    // Four endings from one shell: a normal exit, exit code 3, a script that sends SIGSEGV to
    // itself, and a read that fails at end of input, so its echo runs just when the child has
    // nothing to read.
    const std::vector<ChildProcessPool::Child> children{
        child("echo done; echo oops >&2", "clean"), child("exit 3", "code"), child("kill -SEGV $$", "signal"),
        child("read line || echo no input", "input")};
    // Indexed like children, because two run at a time and may end in a different order than they
    // started.
    std::vector<ChildProcessPool::Exit> exits(children.size());
    std::vector<int> ends(children.size(), 0);

    ChildProcessPool("/bin/sh", 2)
        .RunAll(children, [&](std::size_t index, const ChildProcessPool::Exit& exit) {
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
    // The arguments are empty because the program is missing, so the failure lies in starting it.
    const std::vector<ChildProcessPool::Child> children{
        {{}, folder.Path() / "a.out", folder.Path() / "a.err"},
        {{}, folder.Path() / "b.out", folder.Path() / "b.err"}};
    std::vector<bool> failed;

    ChildProcessPool(folder.Path() / "no-such-program", 1)
        .RunAll(children,
                [&](std::size_t, const ChildProcessPool::Exit& exit) { failed.push_back(exit.SpawnFailed); });

    EXPECT_EQ(failed, std::vector<bool>({true, true}));
}

// One child sends the stop signal to this process while the others sleep far longer than any test
// runs: the pool kills every child's process group at once and returns the signal.
TEST(ChildProcessPoolTest, AStopSignalKillsTheRunningChildrenAndStartsNoMore) {
    const TemporaryFolder folder;
    // The second pass runs in the same folder and process, so the first stop must not linger.
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        auto child = [&](const std::string& script, const std::string& name) {
            return ChildProcessPool::Child{
                {"-c", script}, folder.Path() / (name + ".out"), folder.Path() / (name + ".err")};
        };
        const std::string sleeper = "sleep 600 & wait";
        // Three places and four children: "later" has to wait for a free one, which the stop
        // prevents.
        const std::vector<ChildProcessPool::Child> children{
            child(sleeper, "a"), child("kill -" + std::to_string(signal) + " $PPID; " + sleeper, "stopper"),
            child(sleeper, "b"), child("echo started", "later")};
        std::vector<std::size_t> ended;

        const int stop = ChildProcessPool("/bin/sh", 3)
                             .RunAll(children, [&](std::size_t index, const ChildProcessPool::Exit&) {
                                 ended.push_back(index);
                             });

        EXPECT_EQ(stop, signal);
        EXPECT_TRUE(ended.empty());
        // A started child would have its output file, even before it wrote anything.
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "later.out"))
            << "no child starts after the stop";
    }
}

} // namespace
} // namespace roomfall
