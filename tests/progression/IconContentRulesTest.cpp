/*
 * Checks that a missing or unknown icon in a content record is reported with its file, its field
 * and a helpful message. Each case copies the shipped content to a temporary folder, replaces one
 * line of one record and runs the content check with the game's rules over the whole copy. Exactly
 * one issue may result, so the test also fails when the untouched records have issues of their
 * own.
 */
#include "app/GameSession.h"
#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/scene/CaseName.h"
#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

namespace roomfall {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;

struct IconFaultCase {
    std::string Name;
    std::string File;    // under content/
    std::string Written; // the icon line as the shipped record writes it
    std::string Faulty;  // what replaces it
    std::string Path;
    std::string Message;
};

// GoogleTest finds this overload by argument type and prints the case's name in place of its raw
// bytes.
void PrintTo(const IconFaultCase& c, std::ostream* out) {
    *out << c.Name;
}

class IconContentRules : public ::testing::TestWithParam<IconFaultCase> {};

TEST_P(IconContentRules, NameTheRecordWhoseIconIsMissingOrUnknown) {
    const IconFaultCase& fault = GetParam();
    TemporaryFolder copy;
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, copy.Path(), std::filesystem::copy_options::recursive);
    const std::filesystem::path file = copy.Path() / fault.File;
    std::string text = ReadBytes(file);
    const std::size_t at = text.find(fault.Written);
    // Stops the case when the shipped record no longer holds the expected text. Without it,
    // replace would throw on a position of npos.
    ASSERT_NE(at, std::string::npos) << fault.Written;
    text.replace(at, fault.Written.size(), fault.Faulty);
    WriteBytes(file, text);

    ComponentRegistry registry = GameSession::MakeRegistry();
    const std::vector<ContentIssue> issues = ContentLibrary::Check(copy.Path(), registry, GameContentRules());

    // The message looks at the first issue only if there is one. Being an assertion, it also
    // guards the indexing below.
    ASSERT_EQ(issues.size(), 1u) << (issues.empty() ? "" : issues[0].Describe());
    EXPECT_THAT(issues[0].File, EndsWith(fault.File));
    EXPECT_EQ(issues[0].Path, fault.Path);
    EXPECT_THAT(issues[0].Message, HasSubstr(fault.Message));
}

// The written texts include their trailing comma, so replacing one with nothing removes the whole
// field and leaves valid JSON. The last case puts a known icon before the unknown one, so the
// check has to look past the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconContentRules,
    ::testing::Values(
        IconFaultCase{"RoomKindWithoutIcon", "RoomData/Siege.json", R"("Icon": "<icon=castle>",)", "",
                      "/Icon", "has no icon: write <icon=NAME>"},
        IconFaultCase{"RoomKindWithTypedIcon", "RoomData/Siege.json", R"("Icon": "<icon=castle>",)",
                      R"("Icon": "!!",)", "/Icon", "(it holds '!!')"},
        IconFaultCase{"UpgradeWithUnknownIcon", "UpgradeData/GunAmmo.json", R"("Icon": "<icon=magazine>",)",
                      R"("Icon": "<icon=clip>",)", "/Icon",
                      "'clip' is no icon; the icons are alert_target, "},
        IconFaultCase{"GunWithoutSwitcherIcon", "WeaponData/Teslagun.json", R"("Icon": "<icon=bolt>",)", "",
                      "/Icon", "has no icon"},
        IconFaultCase{"GunWithUnknownShopIcon", "WeaponData/Teslagun.json", R"("IconShop": "<icon=bolt>",)",
                      R"("IconShop": "<icon=bolt><icon=spark>",)", "/IconShop", "'spark' is no icon"}),
    CaseName{});

} // namespace
} // namespace roomfall
