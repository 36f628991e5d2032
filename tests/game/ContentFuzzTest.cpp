#include "app/CommandOutcome.h"
#include "game/ContentMutator.h"
#include "platform/store/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Content that check-content passes must play: every headless run of it starts and ends without
// a crash, a hang or memory without end. Each case is a copy of content/ with one seeded mutation.
// The check runs in this process, as it only reads files. The run happens in a child process of
// the real program, so that a crash or a runaway allocation fails its case, with the mutation
// named, instead of taking down the test program; a time limit and an address-space limit stop it
// if it runs away. Twelve seconds of the arena see the first enemies attack, die and drop. The
// level's own files (its scene, room kinds, tunnel, fork and rooms) play in the level instead,
// with the autopilot, for long enough to choose the first door, ride the tunnel down and fight in
// the first room. The three hundred cases come in shards of thirty, which ctest runs side by side;
// each shard draws the cases before its own without writing them, so every shard plays the cases
// it would play in one long sequence.
#if defined(__SANITIZE_ADDRESS__)
constexpr long AddressSpaceKilobytes = 0;
#else
constexpr long AddressSpaceKilobytes = 2L * 1024 * 1024;
#endif

constexpr int Cases = 300;
constexpr int Shards = 10;
constexpr int CasesPerShard = Cases / Shards;
constexpr int KillAfterSeconds = 60;

// Whether the mutated file is one the level builds its chain from.
bool PlaysInTheLevel(const std::string& file) {
    return file == "scenes/Level.json" || file.starts_with("RoomData/") || file == "templates/Tunnel.json" ||
           file == "templates/Fork.json" || file.starts_with("templates/Room");
}

// Checks the mutated copy and, when the check passes it, plays it; whether it played.
bool CheckAndPlay(const ContentMutator& mutator, const ContentMutation& mutation) {
    const TemporaryFolder folder;
    const std::filesystem::path content = folder.Path() / "content";
    mutator.WriteCopy(mutation, content);
    const CommandOutcome check = RunInProcess({"check-content", content.string()});
    if (check.Code != 0) {
        EXPECT_EQ(check.Code, 1) << check.Err;
        return false;
    }
    // The level plays its own files' changes; the arena, where enemies fight, drop and die,
    // plays every other file's.
    const bool level = PlaysInTheLevel(mutation.File);
    const CommandOutcome run = RunProgram(
        level ? std::vector<std::string>{"--headless", "--content", content.string(), "--autoplay",
                                         "--seconds", "40", "--store", "store.db", "--report", "report.json"}
              : std::vector<std::string>{"--headless", "--content", content.string(), "--scene", "Arena",
                                         "--seconds", "12", "--store", "store.db", "--report", "report.json"},
        folder.Path(), {KillAfterSeconds, AddressSpaceKilobytes});
    EXPECT_EQ(run.Code, 0) << run.Err;
    return true;
}

class ContentFuzzTest : public ::testing::TestWithParam<int> {};

TEST_P(ContentFuzzTest, ContentThatPassesTheCheckPlaysWithoutACrash) {
    const int first = GetParam() * CasesPerShard;
    ContentMutator mutator(ROOMFALL_CONTENT_DIR, 20261224u);
    for (int index = 0; index < first; ++index) {
        mutator.Skip();
    }
    int played = 0;
    for (int index = first; index < first + CasesPerShard; ++index) {
        const ContentMutation mutation = mutator.Next();
        SCOPED_TRACE("case " + std::to_string(index) + ": " + mutation.Description);
        played += CheckAndPlay(mutator, mutation) ? 1 : 0;
    }
    RecordProperty("played", played);
    // A third of today's mutations pass the check; far fewer would mean the check refuses what it
    // should pass, or the mutator no longer makes content worth playing.
    EXPECT_GE(played, CasesPerShard / 5);
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentFuzzTest, ::testing::Range(0, Shards));

// Content at the bounds (extreme numbers, deep nesting, long lists, duplicates) is refused with a
// fault or plays; most of it is refused, so no share of played cases is asked for.
constexpr int BoundCasesPerShard = 20;
constexpr int BoundShards = 5;

class ContentFuzzAtTheBoundsTest : public ::testing::TestWithParam<int> {};

TEST_P(ContentFuzzAtTheBoundsTest, ContentThatPassesTheCheckPlaysWithoutACrash) {
    ContentMutator mutator(ROOMFALL_CONTENT_DIR, 20270104u + static_cast<std::uint32_t>(GetParam()));
    for (int index = 0; index < BoundCasesPerShard; ++index) {
        const ContentMutation mutation = mutator.NextAtTheBounds();
        SCOPED_TRACE("case " + std::to_string(index) + ": " + mutation.Description);
        CheckAndPlay(mutator, mutation);
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ContentFuzzAtTheBoundsTest, ::testing::Range(0, BoundShards));

} // namespace
} // namespace roomfall
