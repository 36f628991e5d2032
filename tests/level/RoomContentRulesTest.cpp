#include "app/GameSession.h"
#include "flow/GameComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/TemporaryFolder.h"

#include <filesystem>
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
    for (const auto& entry : std::filesystem::directory_iterator(copy.Path() / "RoomData")) {
        std::filesystem::remove(entry.path());
    }

    std::vector<ContentIssue> issues = CheckGameContent(copy.Path());

    ASSERT_EQ(issues.size(), 1u);
    EXPECT_THAT(issues[0].Message, HasSubstr("\"invasion\""));
}

} // namespace
} // namespace roomfall
