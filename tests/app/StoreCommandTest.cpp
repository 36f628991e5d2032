/*
 * Runs the store command in-process with argument lists and checks its exit code, both of its
 * output streams and what is left on disk. The fixture points at a database file inside a
 * subfolder that does not exist at first, so tests can tell whether a verb created anything. Most
 * tests go through RunOnStore, which adds the store path, while those about the command line
 * itself use Run and place the flag on their own. The exit codes fall into three groups: 0 for
 * success, 1 for a store that is missing or unreadable, 2 for a refused command line or value.
 */
#include "app/StoreCommand.h"

#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>

namespace roomfall {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Everything a caller of the command can observe, apart from the file itself.
struct CommandResult {
    int Code;
    std::string Out;
    std::string Err;
};

class StoreCommandTest : public ::testing::Test {
protected:
    // Fresh streams for each run, so the output of one command does not mix with that of the next.
    CommandResult Run(std::vector<std::string> args) const {
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunStoreCommand(args, out, err);
        return {code, out.str(), err.str()};
    }

    // Runs a verb on the test's store, with --store last.
    CommandResult RunOnStore(std::vector<std::string> args) const {
        args.push_back("--store");
        args.push_back(_path.string());
        return Run(std::move(args));
    }

    // Prints the command's error text on failure, since the exit code alone would not say why a
    // setup step went wrong.
    void ExpectSuccess(const std::vector<std::string>& args) const {
        const CommandResult result = RunOnStore(args);
        EXPECT_EQ(result.Code, 0) << result.Err;
    }

    // Declared before _path, which is built from it; members are initialized in the order of their
    // declaration.
    TemporaryFolder _folder;
    std::filesystem::path _path = _folder.Path() / "store" / "progress.db";
};

// Nothing exists before the first set, so that verb has to create the folder as well as the file.
// Sorting goes by character code, which puts the capital T of TotalLevel before the small h of
// health. Floats are printed in a short form that still identifies the value, so 12.9 does not
// come out as 12.8999996 and 1e-7 appears as 1e-07.
TEST_F(StoreCommandTest, SetCreatesTheStoreAndListShowsEveryKeySorted) {
    ExpectSuccess({"set", "player_cash", "12.9"});
    ExpectSuccess({"set", "TotalLevel", "3"});
    ExpectSuccess({"set", "health", "1e-7"});

    const CommandResult list = RunOnStore({"list"});
    EXPECT_EQ(list.Code, 0);
    EXPECT_EQ(list.Out, "TotalLevel\tint\t3\nhealth\tfloat\t1e-07\nplayer_cash\tfloat\t12.9\n");
    EXPECT_THAT(list.Err, IsEmpty());
}

// The flag is tried before, between and after the positional arguments; the flag and its path must
// be taken out before KEY and VALUE are counted.
TEST_F(StoreCommandTest, StoreMayStandAnywhereAfterTheVerb) {
    EXPECT_EQ(Run({"set", "--store", _path.string(), "Level", "2"}).Code, 0);
    EXPECT_EQ(Run({"set", "LevelUI", "--store", _path.string(), "1"}).Code, 0);
    EXPECT_EQ(Run({"get", "--store", _path.string(), "Level"}).Out, "2\n");
    EXPECT_EQ(Run({"get", "LevelUI", "--store", _path.string()}).Out, "1\n");
}

// A key that is not stored reads as 0, and get does this even for a name that set would refuse.
TEST_F(StoreCommandTest, GetPrintsTheValueOrZeroForAMissingKey) {
    ExpectSuccess({"set", "player_bio", "0.1"});
    ExpectSuccess({"set", "TotalLevel", "4"});
    EXPECT_EQ(RunOnStore({"get", "player_bio"}).Out, "0.1\n");
    EXPECT_EQ(RunOnStore({"get", "TotalLevel"}).Out, "4\n");
    EXPECT_EQ(RunOnStore({"get", "player_cash"}).Out, "0\n");
    EXPECT_EQ(RunOnStore({"get", "unknown key"}).Out, "0\n");
}

struct TypeChoiceCase {
    std::vector<std::string> SetArgs;
    std::string Listed;
};

// The key decides the type, not the look of the value: 3 for player_cash is stored as a float
// although it reads like an int. A type flag is accepted where it agrees with the key, and flags
// may stand before the key.
TEST_F(StoreCommandTest, SetWritesTheTypeTheGameKeeps) {
    const TypeChoiceCase cases[] = {
        {{"TotalLevel", "4"}, "TotalLevel\tint\t4\n"},
        {{"player_cash", "3"}, "player_cash\tfloat\t3\n"},
        {{"crit chance", "2"}, "crit chance\tfloat\t2\n"},
        {{"player_weapon_level_3", "2"}, "player_weapon_level_3\tint\t2\n"},
        {{"player_cash", "7", "--float"}, "player_cash\tfloat\t7\n"},
        {{"--int", "Level", "1000"}, "Level\tint\t1000\n"},
    };
    for (const TypeChoiceCase& c : cases) {
        SCOPED_TRACE(c.Listed);
        std::vector<std::string> args{"set"};
        args.insert(args.end(), c.SetArgs.begin(), c.SetArgs.end());
        ExpectSuccess(args);
        EXPECT_EQ(RunOnStore({"list"}).Out, c.Listed);
        // Empties the store between cases, so that the next list shows a single key and can be
        // compared as a whole.
        ExpectSuccess({"reset"});
    }
}

// Message is a part of the expected error text, not all of it. Both tables of refused commands use
// this type.
struct UsageErrorCase {
    std::vector<std::string> Args;
    std::string Message;
};

// Covers values out of range, numbers that are not finite, unknown keys and a type flag that
// contradicts the key. The message shows the parsed number and not the typed text, so -1e30 comes
// back as -1e+30. A numbered key must be written without a leading zero, which is why the
// inventory key ending in 012 is unknown.
TEST_F(StoreCommandTest, SetRefusesValuesNoPlayerCanHaveAndNamesTheKey) {
    const UsageErrorCase cases[] = {
        {{"set", "TotalLevel", "-5"}, "TotalLevel is -5; it must be from 1 to 1000"},
        {{"set", "TotalLevel", "0"}, "TotalLevel is 0"},
        {{"set", "TotalLevel", "2147483647"}, "TotalLevel is 2147483647"},
        {{"set", "TotalLevel", "1001"}, "TotalLevel is 1001"},
        {{"set", "LevelUI", "-1"}, "LevelUI is -1"},
        {{"set", "sound_muted", "2"}, "sound_muted is 2"},
        {{"set", "player_weapon_inventory_3", "3"}, "player_weapon_inventory_3 is 3"},
        {{"set", "player_weapon_equip", "-1"}, "player_weapon_equip is -1; it must be at least 0"},
        {{"set", "damage", "nan"}, "damage is nan"},
        {{"set", "player_cash", "inf"}, "player_cash is inf"},
        {{"set", "UpgradeXP", "-1e30"}, "UpgradeXP is -1e+30"},
        {{"set", "bio boost", "inf"}, "bio boost is inf"},
        {{"set", "player_bio", "-0.5"}, "player_bio is -0.5"},
        {{"set", "mystery", "2"}, "key \"mystery\" is not a key the game keeps"},
        {{"set", "player_weapon_inventory_012", "1"}, "is not a key the game keeps"},
        {{"set", "player_cash", "5", "--int"}, "player_cash is kept as float, not as int"},
    };
    // A value already in the store lets the last check show that no refused command wrote a key or
    // changed this one.
    ExpectSuccess({"set", "TotalLevel", "3"});
    for (const UsageErrorCase& c : cases) {
        SCOPED_TRACE(c.Message);
        const CommandResult result = RunOnStore(c.Args);
        EXPECT_EQ(result.Code, 2);
        EXPECT_THAT(result.Err, HasSubstr(c.Message));
    }
    EXPECT_EQ(RunOnStore({"list"}).Out, "TotalLevel\tint\t3\n");
}

TEST_F(StoreCommandTest, StoreCutShortIsRefusedByEveryVerbAndLeftAsItWas) {
    ExpectSuccess({"set", "TotalLevel", "5"});
    ExpectSuccess({"set", "LevelUI", "4"});
    ExpectSuccess({"set", "player_cash", "321.5"});
    const std::string whole = ReadBytes(_path);
    // The first length is one byte short of the whole file. The other two need the file to be
    // longer than 4100 bytes, because substr would otherwise return it uncut and the verbs would
    // succeed.
    for (const std::size_t length : {whole.size() - 1, std::size_t{4097}, std::size_t{4100}}) {
        SCOPED_TRACE(length);
        WriteBytes(_path, whole.substr(0, length));
        // The first list spells out its type so that the element type of the braced range can be
        // deduced; the others convert to it. The set verb matters most here, since it may create a
        // store and must not replace a damaged one with a new one.
        for (const std::vector<std::string>& args : {std::vector<std::string>{"list"},
                                                     {"get", "TotalLevel"},
                                                     {"set", "TotalLevel", "2"},
                                                     {"reset"}}) {
            const CommandResult result = RunOnStore(args);
            EXPECT_EQ(result.Code, 1) << args[0];
            EXPECT_THAT(result.Err, HasSubstr(_path.string())) << args[0];
            EXPECT_THAT(result.Err, HasSubstr("cut short")) << args[0];
        }
        // Checked after all four verbs have run on the same cut file, so a change made by one of
        // them shows up here.
        EXPECT_EQ(ReadBytes(_path), whole.substr(0, length));
    }
}

TEST_F(StoreCommandTest, ResetRemovesEveryKey) {
    ExpectSuccess({"set", "TotalLevel", "3"});
    ExpectSuccess({"set", "player_bio", "2.5"});
    ExpectSuccess({"reset"});
    const CommandResult list = RunOnStore({"list"});
    EXPECT_EQ(list.Code, 0);
    EXPECT_THAT(list.Out, IsEmpty());
}

// Just set may create a store. The other three verbs exit with 1, and not even the parent folder
// may appear, which a mistyped path would otherwise leave behind.
TEST_F(StoreCommandTest, ReadingVerbsOnAMissingStoreFailWithoutCreatingIt) {
    for (const char* verb : {"list", "reset"}) {
        const CommandResult result = RunOnStore({verb});
        EXPECT_EQ(result.Code, 1) << verb;
        EXPECT_THAT(result.Err, HasSubstr(_path.string())) << verb;
    }
    EXPECT_EQ(RunOnStore({"get", "TotalLevel"}).Code, 1);
    EXPECT_FALSE(std::filesystem::exists(_path));
    EXPECT_FALSE(std::filesystem::exists(_path.parent_path()));
}

TEST_F(StoreCommandTest, FileThatIsNotAStoreFailsAndStaysAsItWas) {
    // The folder has to be made by hand here, because no set has run to create it.
    std::filesystem::create_directories(_path.parent_path());
    WriteBytes(_path, "saved game? no, a shopping list\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"get", "TotalLevel"}, {"set", "TotalLevel", "2"}, {"reset"}}) {
        const CommandResult result = RunOnStore(args);
        EXPECT_EQ(result.Code, 1) << args[0];
        EXPECT_THAT(result.Err, HasSubstr(_path.string())) << args[0];
    }
    EXPECT_EQ(ReadBytes(_path), "saved game? no, a shopping list\n");
}

// Goes through Run, because the cases leave out, repeat or misplace the store flag themselves. A
// refusal exits with 2, prints the usage text to the error stream and leaves standard output
// empty. Numbers must fill the whole argument: 2x, a leading space and an empty string are
// refused, and so are 99999999999, which does not fit an int, and 1e99, which does not fit a
// float.
TEST_F(StoreCommandTest, WrongCommandLinesAreRefusedWithoutTouchingTheStore) {
    const std::string path = _path.string();
    const UsageErrorCase cases[] = {
        {{}, "missing verb"},
        {{"frobnicate", "--store", path}, "unknown verb \"frobnicate\""},
        {{"list"}, "--store PATH is required"},
        {{"set", "TotalLevel", "2"}, "--store PATH is required"},
        {{"list", "--store"}, "--store needs a PATH"},
        {{"list", "--store", ""}, "--store needs a PATH"},
        {{"list", "--store", path, "--store", path}, "--store given more than once"},
        {{"list", "--verbose", "--store", path}, "unknown flag --verbose for list"},
        {{"get", "TotalLevel", "--int", "--store", path}, "unknown flag --int for get"},
        {{"list", "extra", "--store", path}, "unexpected argument \"extra\" for list"},
        {{"get", "--store", path}, "missing KEY for get"},
        {{"set", "--store", path}, "missing KEY for set"},
        {{"set", "TotalLevel", "--store", path}, "missing VALUE for set"},
        {{"set", "TotalLevel", "1", "2", "--store", path}, "unexpected argument \"2\" for set"},
        {{"set", "health", "1", "--int", "--float", "--store", path}, "--int and --float exclude each other"},
        {{"set", "TotalLevel", "1.5", "--store", path}, "value \"1.5\" for TotalLevel is not an int"},
        {{"set", "player_weapon_inventory_12", "1.5", "--store", path}, "is not an int"},
        {{"set", "Level", "99999999999", "--store", path}, "is not an int"},
        {{"set", "health", "abc", "--store", path}, "value \"abc\" for health is not a float"},
        {{"set", "health", "1e99", "--store", path}, "is not a float"},
        {{"set", "health", "2x", "--store", path}, "is not a float"},
        {{"set", "health", " 1", "--store", path}, "is not a float"},
        {{"set", "health", "", "--store", path}, "is not a float"},
        {{"set", "TotalLevel", "-5", "--store", path}, "TotalLevel is -5"},
        {{"set", "k", "1", "--store", path}, "key \"k\" is not a key the game keeps"},
    };
    for (const UsageErrorCase& c : cases) {
        SCOPED_TRACE(c.Message);
        const CommandResult result = Run(c.Args);
        EXPECT_EQ(result.Code, 2);
        EXPECT_THAT(result.Err, HasSubstr(c.Message));
        EXPECT_THAT(result.Err, HasSubstr("usage: roomfall store"));
        EXPECT_THAT(result.Out, IsEmpty());
    }
    // Several of the refused commands are set with a path, and set creates a store when it
    // succeeds, so the missing file shows that arguments are checked before the store is opened.
    EXPECT_FALSE(std::filesystem::exists(_path));
}

// Reads the file back through the settings store class instead of the command's own get. The value
// 10 is typed without a decimal point, yet it must be found as a float because the key is kept as
// one.
TEST_F(StoreCommandTest, WritesAreWhatTheGameReads) {
    ExpectSuccess({"set", "player_weapon_equip", "3"});
    ExpectSuccess({"set", "bio boost", "10"});
    const auto store = SqliteSettingsStore::OpenFile(_path);
    EXPECT_EQ(store->GetInt("player_weapon_equip"), 3);
    EXPECT_EQ(store->GetFloat("bio boost"), 10.0f);
}

} // namespace
} // namespace roomfall
