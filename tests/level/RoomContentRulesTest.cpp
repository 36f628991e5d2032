#include "app/GameSession.h"
#include "game/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/TemporaryFolder.h"

#include <filesystem>
#include <string>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

std::vector<ContentIssue> CheckGameContent(const std::filesystem::path& folder) {
    ComponentRegistry registry = GameSession::MakeRegistry();
    return ContentLibrary::Check(folder, registry, GameContentRules());
}

TEST(RoomContentRulesTest, TheShippedContentHasNoFaults) {
    std::vector<ContentIssue> issues = CheckGameContent(ROOMFALL_CONTENT_DIR);

    for (const ContentIssue& issue : issues) {
        ADD_FAILURE() << issue.Describe();
    }
}

TEST(RoomContentRulesTest, ContentWithoutAnInvasionRoomIsAFault) {
    TemporaryFolder copy;
    std::filesystem::copy(ROOMFALL_CONTENT_DIR, copy.Path(), std::filesystem::copy_options::recursive);
    // Renaming the kind keeps every reference to its record sound; only the title is gone.
    for (const auto& entry : std::filesystem::directory_iterator(copy.Path() / "RoomData")) {
        std::string text = ReadBytes(entry.path());
        for (std::size_t at = text.find("\"invasion\""); at != std::string::npos; at = text.find("\"invasion\"")) {
            text.replace(at, 10, "\"ambush\"");
        }
        WriteBytes(entry.path(), text);
    }

    std::vector<ContentIssue> issues = CheckGameContent(copy.Path());

    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].Message, HasSubstr("\"invasion\""));
}

} // namespace
} // namespace roomfall
