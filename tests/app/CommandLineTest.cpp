/*
 * Checks how the command line is read, in two ways. The CommandLineTest cases pass whole argument
 * lists through RunInProcess and look at the exit code, the two output texts and the files left
 * behind; the HeadlessOptionsTest cases call ParseHeadlessOptions directly and look at the parsed
 * values. In these tests 2 means the arguments were refused, 1 means a well-formed command failed
 * at its work, and 0 means success. Paths point into a temporary folder, so a file appearing there
 * shows that a refused command went too far.
 */
#include "app/CommandOutcome.h"
#include "app/HeadlessOptions.h"
#include "flow/ContentVariant.h"
#include "platform/store/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;

TEST(CommandLineTest, WithoutArgumentsItShowsTheUsage) {
    const CommandOutcome outcome = RunInProcess({});

    EXPECT_EQ(outcome.Code, 2);
    EXPECT_THAT(outcome.Err, HasSubstr("usage:"));
    EXPECT_THAT(outcome.Err, HasSubstr("--headless"));
}

TEST(CommandLineTest, HelpGoesToStandardOutput) {
    for (const std::string flag : {"--help", "-h"}) {
        const CommandOutcome outcome = RunInProcess({flag});
        EXPECT_EQ(outcome.Code, 0) << flag;
        EXPECT_THAT(outcome.Out, HasSubstr("usage:")) << flag;
        // Help that was asked for is a result, not an error: code 0 and a silent error stream,
        // unlike the usage shown for an empty command line.
        EXPECT_THAT(outcome.Err, IsEmpty()) << flag;
    }
}

TEST(CommandLineTest, AnUnknownCommandIsNamed) {
    const CommandOutcome outcome = RunInProcess({"play"});

    EXPECT_EQ(outcome.Code, 2);
    EXPECT_THAT(outcome.Err, HasSubstr("'play'"));
}

TEST(CommandLineTest, StoreGoesToTheStoreCommand) {
    const TemporaryFolder folder;
    // The arguments are well formed and the store is what is missing, hence code 1 rather than 2.
    // Listing must not create the file it failed to find.
    const CommandOutcome outcome =
        RunInProcess({"store", "list", "--store", (folder.Path() / "absent.db").string()});

    EXPECT_EQ(outcome.Code, 1);
    EXPECT_THAT(outcome.Err, HasSubstr("absent.db"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "absent.db"));
}

// One refused command line: flags to add to a valid headless one, and a part of the message they
// must cause. The name becomes the test's suffix, so it may hold letters and digits but no spaces
// or dashes.
struct BadFlagCase {
    std::string Name;
    std::vector<std::string> Flags;
    std::string ExpectedInMessage;
};

// GoogleTest finds this overload by the argument's namespace and prints the short name in place of
// the struct's raw bytes.
void PrintTo(const BadFlagCase& c, std::ostream* out) {
    *out << c.Name;
}

class CommandLineBadFlagTest : public ::testing::TestWithParam<BadFlagCase> {};

TEST_P(CommandLineBadFlagTest, NamesTheFlagAndRunsNothing) {
    const BadFlagCase& c = GetParam();
    const TemporaryFolder folder;
    // The arguments before the case's flags are valid by themselves, so a refusal comes from what
    // the case adds. The store path lies in an existing folder, so a run that began by mistake
    // could create the file that the last check looks for.
    std::vector<std::string> args{"--headless", "--store", (folder.Path() / "progress.db").string()};
    args.insert(args.end(), c.Flags.begin(), c.Flags.end());

    const CommandOutcome outcome = RunInProcess(args);

    EXPECT_EQ(outcome.Code, 2);
    EXPECT_THAT(outcome.Out, IsEmpty());
    EXPECT_THAT(outcome.Err, HasSubstr(c.ExpectedInMessage));
    EXPECT_THAT(outcome.Err, HasSubstr("usage:"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "progress.db"));
}

// Several values sit just past a limit: 18446744073709551616 is 2 to the 64th, one more than an
// unsigned 64-bit seed can hold, and 99999999999 is beyond a 32-bit int. HeadlessTwice adds the
// flag to a line that already begins with it. SizeInAHeadlessRun gives a well-formed size and is
// refused for the kind of run, while the malformed sizes must be refused for their value although
// that run is headless too.
INSTANTIATE_TEST_SUITE_P(
    Flags, CommandLineBadFlagTest,
    ::testing::Values(
        BadFlagCase{"UnknownFlag", {"--fast"}, "'--fast'"},
        BadFlagCase{"SecondsNotANumber", {"--seconds", "ten"}, "'ten' for --seconds"},
        BadFlagCase{"SecondsWithTrailingText", {"--seconds", "1s"}, "'1s' for --seconds"},
        BadFlagCase{"NegativeSeconds", {"--seconds", "-1"}, "--seconds"},
        BadFlagCase{"SecondsNotFinite", {"--seconds", "inf"}, "--seconds"},
        BadFlagCase{"SecondsNotANumberAtAll", {"--seconds", "nan"}, "--seconds"},
        BadFlagCase{"SecondsWithoutValue", {"--seconds"}, "--seconds needs a value"},
        BadFlagCase{"NegativeSeed", {"--seed", "-1"}, "'-1' for --seed"},
        BadFlagCase{"FractionalSeed", {"--seed", "1.5"}, "'1.5' for --seed"},
        BadFlagCase{"SeedTooLarge", {"--seed", "18446744073709551616"}, "--seed"},
        BadFlagCase{"SeedWithoutValue", {"--seed"}, "--seed needs a value"},
        BadFlagCase{"EmptyReportPath", {"--report", ""}, "--report needs a value"},
        BadFlagCase{"HeadlessTwice", {"--headless"}, "'--headless'"},
        BadFlagCase{"NoLevels", {"--levels", "0"}, "--levels needs a number of levels, 1 or more"},
        BadFlagCase{"NegativeLevels", {"--levels", "-2"}, "--levels needs a number of levels"},
        BadFlagCase{"LevelsNotANumber", {"--levels", "two"}, "'two' for --levels"},
        BadFlagCase{"FractionalLevels", {"--levels", "1.5"}, "'1.5' for --levels"},
        BadFlagCase{"LevelsTooLarge", {"--levels", "99999999999"}, "'99999999999' for --levels"},
        BadFlagCase{"LevelsWithoutValue", {"--levels"}, "--levels needs a value"},
        BadFlagCase{
            "AutoplayWithAnInputScript", {"--autoplay", "--input", "run.input"}, "--autoplay and --input"},
        BadFlagCase{"RecordWithoutValue", {"--record"}, "--record needs a value"},
        BadFlagCase{"UpgradePolicyWithoutTheAutopilot",
                    {"--upgrade-policy", "GunAmmo"},
                    "--upgrade-policy needs --autoplay"},
        BadFlagCase{"UpgradePolicyOfAnUnknownCard",
                    {"--autoplay", "--upgrade-policy", "GunAmmo,Wings"},
                    "no upgrade card named 'Wings'"},
        BadFlagCase{"UpgradePolicyWithAPath",
                    {"--autoplay", "--upgrade-policy", "../UpgradeData/GunAmmo"},
                    "--upgrade-policy needs record names separated by commas"},
        BadFlagCase{
            "ShopPolicyWithoutTheAutopilot", {"--shop-policy", "save"}, "--shop-policy needs --autoplay"},
        BadFlagCase{"ShopPolicyOfAnUnknownName",
                    {"--autoplay", "--shop-policy", "guns-first"},
                    "no policy named 'guns-first' (known: save, guns, bio, all)"},
        BadFlagCase{"UpgradePolicyWithAnEmptyName",
                    {"--autoplay", "--upgrade-policy", "GunAmmo,,GunFirerate"},
                    "--upgrade-policy needs record names"},
        BadFlagCase{
            "SizeOfOneNumber", {"--size", "1080"}, "--size needs a size in pixels written WIDTHxHEIGHT"},
        BadFlagCase{"SizeInWords", {"--size", "wide x tall"}, "not 'wide x tall'"},
        BadFlagCase{"SizeWithASign", {"--size", "+1080x2400"}, "not '+1080x2400'"},
        BadFlagCase{"SizeWithAnEmptySide", {"--size", "1080x"}, "not '1080x'"},
        BadFlagCase{"SizeWithTrailingText", {"--size", "1080x2400px"}, "not '1080x2400px'"},
        BadFlagCase{"SizeBeyondAnInt", {"--size", "1080x99999999999"}, "not '1080x99999999999'"},
        BadFlagCase{
            "SizeTooSmall", {"--size", "8x2400"}, "--size 8x2400: each side must be 16 to 8192 pixels"},
        BadFlagCase{"SizeTooLarge", {"--size", "1080x9000"}, "each side must be 16 to 8192 pixels"},
        BadFlagCase{"SizeWithoutValue", {"--size"}, "--size needs a value"},
        BadFlagCase{"SizeInAHeadlessRun", {"--size", "1080x2400"}, "--size is a window's or a screenshot's"}),
    [](const ::testing::TestParamInfo<BadFlagCase>& info) { return info.param.Name; });

TEST(HeadlessOptionsTest, DefaultsAndEveryFlag) {
    // With no flags at all, the second argument becomes the content folder; the next call shows
    // that --content overrides it.
    const HeadlessOptions defaults = ParseHeadlessOptions({}, "content");
    EXPECT_FALSE(defaults.StorePath.has_value());
    EXPECT_EQ(defaults.Seed, 1u);
    EXPECT_EQ(defaults.Seconds, 60.0);
    EXPECT_FALSE(defaults.InputScript.has_value());
    EXPECT_EQ(defaults.ReportPath, "-");
    EXPECT_EQ(defaults.ContentFolder, "content");
    EXPECT_EQ(defaults.Levels, 1);

    // The seed is the largest unsigned 64-bit number, 2 to the 64th less 1. A parser that went
    // through double would round it, so this value shows that seeds are read as integers.
    const HeadlessOptions given = ParseHeadlessOptions(
        {"--store", "p.db", "--seed", "18446744073709551615", "--seconds", "2.5", "--input", "run.input",
         "--report", "r.json", "--content", "other", "--levels", "3"},
        "content");
    EXPECT_EQ(given.StorePath, std::filesystem::path("p.db"));
    EXPECT_EQ(given.Seed, 18446744073709551615u);
    // 2.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(given.Seconds, 2.5);
    EXPECT_EQ(given.InputScript, std::filesystem::path("run.input"));
    EXPECT_EQ(given.ReportPath, "r.json");
    EXPECT_EQ(given.ContentFolder, "other");
    EXPECT_EQ(given.Levels, 3);
}

TEST(CommandLineTest, TheReportAndTheLevelsGoWithHeadlessRunsOnly) {
    struct Case {
        // The flag the message must name. It can differ from the first argument: the third case
        // begins with --screenshot but is refused for --levels.
        std::string Flag;
        std::vector<std::string> Args;
    };
    const TemporaryFolder folder;
    const std::string store = (folder.Path() / "progress.db").string();
    const std::string shot = (folder.Path() / "shot.png").string();
    // The first two cases name no kind of run and the third asks for a screenshot, so the flag is
    // refused both without a mode and in another mode than the headless one.
    for (const Case& c : {Case{"--levels", {"--levels", "2", "--store", store}},
                          Case{"--report", {"--report", "-", "--store", store}},
                          Case{"--levels", {"--screenshot", shot, "--levels", "2", "--store", store}}}) {
        const CommandOutcome outcome = RunInProcess(c.Args);

        EXPECT_EQ(outcome.Code, 2) << c.Args.front();
        EXPECT_THAT(outcome.Err, HasSubstr(c.Flag + " goes with --headless")) << c.Args.front();
        // Neither the store nor the picture may appear, so the refusal has to come before the work
        // starts.
        EXPECT_FALSE(std::filesystem::exists(store));
        EXPECT_FALSE(std::filesystem::exists(shot));
    }
}

TEST(HeadlessOptionsTest, TheAutopilotPlaysTwentyMinutesUnlessTheSecondsAreGiven) {
    // Without --autoplay the default is 60 seconds, so the default length can be settled just
    // after the whole list is read: --autoplay may come last, and seconds given before it must
    // survive.
    const HeadlessOptions autoplay = ParseHeadlessOptions({"--autoplay", "--record", "run.input"}, "content");
    EXPECT_TRUE(autoplay.Autoplay);
    EXPECT_EQ(autoplay.Seconds, 1200.0);
    EXPECT_EQ(autoplay.RecordPath, std::filesystem::path("run.input"));

    // In either order of the flags.
    EXPECT_EQ(ParseHeadlessOptions({"--seconds", "5", "--autoplay"}, "content").Seconds, 5.0);
    EXPECT_EQ(ParseHeadlessOptions({"--autoplay", "--seconds", "5"}, "content").Seconds, 5.0);
    EXPECT_FALSE(ParseHeadlessOptions({}, "content").Autoplay);
}

TEST(HeadlessOptionsTest, TheUpgradePolicyListsCardsOfTheContentInOrder) {
    // The policy's names are checked against the cards of the content folder, so this test passes
    // the game's real content instead of the bare name "content". The order matters because it is
    // compared element by element.
    const HeadlessOptions options = ParseHeadlessOptions(
        {"--autoplay", "--upgrade-policy", "GunFirerate,BlastgunDamage"}, ROOMFALL_CONTENT_DIR);
    EXPECT_THAT(options.UpgradePolicy, ::testing::ElementsAre("GunFirerate", "BlastgunDamage"));
}

TEST(HeadlessOptionsTest, TheGunToStartWithIsAWholeNumber) {
    // Absent is kept apart from any number, since 0 is itself a gun's number.
    EXPECT_FALSE(ParseHeadlessOptions({}, "content").Gun.has_value());
    EXPECT_EQ(ParseHeadlessOptions({"--gun", "4"}, "content").Gun, 4);
    // A word, a fraction and an empty value each throw. The fraction matters most: reading just
    // the leading digits of "2.5" would quietly choose gun 2.
    for (const char* bad : {"two", "2.5", ""}) {
        EXPECT_THROW(ParseHeadlessOptions({"--gun", bad}, "content"), std::invalid_argument) << bad;
    }
    // Here the flag is the last argument, so there is no value to read, which differs from the
    // empty value above.
    EXPECT_THROW(ParseHeadlessOptions({"--gun"}, "content"), std::invalid_argument);
}

TEST(HeadlessOptionsTest, TheAutopilotShopsForEverythingUnlessAPolicyIsGiven) {
    EXPECT_EQ(ParseHeadlessOptions({"--autoplay"}, "content").Shopping, ShopPolicy::All);
    EXPECT_EQ(ParseHeadlessOptions({"--autoplay", "--shop-policy", "save"}, "content").Shopping,
              ShopPolicy::Save);
}

TEST(CommandLineTest, CheckContentPassesTheGamesContent) {
    const CommandOutcome outcome = RunInProcess({"check-content"});

    // The error text is printed on failure because it names the faults found in the content.
    EXPECT_EQ(outcome.Code, 0) << outcome.Err;
    EXPECT_THAT(outcome.Out, HasSubstr("has no faults"));
}

TEST(CommandLineTest, CheckContentNamesTheFaultyFile) {
    const ContentVariant broken([](nlohmann::json& scene) {
        // Puts a word where the scene keeps a number. The JSON stays well formed, so the fault can
        // be found by checking the field's type but not by parsing alone.
        ContentVariant::RootComponent(scene, "Level", "LevelManager")["_level"] = "five";
    });

    const CommandOutcome outcome = RunInProcess({"check-content", broken.Folder().string()});

    // The command itself was right and the content was not, so the code is 1; the message has to
    // lead to both the file and the field.
    EXPECT_EQ(outcome.Code, 1);
    EXPECT_THAT(outcome.Err, HasSubstr("Level.json"));
    EXPECT_THAT(outcome.Err, HasSubstr("_level"));
}

TEST(CommandLineTest, CheckContentTakesOneFolderAtMost) {
    // Neither folder exists, yet the expected complaint is about their number: the arguments are
    // counted before a folder is opened.
    const CommandOutcome outcome = RunInProcess({"check-content", "a", "b"});

    EXPECT_EQ(outcome.Code, 2);
    EXPECT_THAT(outcome.Err, HasSubstr("at most one"));
}

} // namespace
} // namespace roomfall
