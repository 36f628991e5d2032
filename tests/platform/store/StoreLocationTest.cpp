/*
 * Checks how the default path of the store is put together from two folder names, which are passed
 * in as arguments so that the process environment plays no part.
 */
#include "platform/store/StoreLocation.h"

#include "platform/store/StoreError.h"

#include <gtest/gtest.h>

namespace roomfall {
namespace {

struct LocationCase {
    std::string_view XdgDataHome;
    std::string_view Home;
    std::filesystem::path Expected;
};

TEST(StoreLocationTest, PrefersTheDataHomeAndFallsBackToHome) {
    // A data home that is not an absolute path is passed over, so "relative/data" gives the same
    // result as the fallback to .local/share under the home folder.
    const LocationCase cases[] = {
        {"/data", "/home/ann", "/data/roomfall/progress.db"},
        {"", "/home/ann", "/home/ann/.local/share/roomfall/progress.db"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/roomfall/progress.db"},
        {"/data", "", "/data/roomfall/progress.db"},
    };
    for (const LocationCase& c : cases) {
        EXPECT_EQ(DefaultStorePath(c.XdgDataHome, c.Home), c.Expected) << c.XdgDataHome << " " << c.Home;
    }
}

TEST(StoreLocationTest, NoFolderAtAllIsAnError) {
    EXPECT_THROW(DefaultStorePath("", ""), StoreError);
    EXPECT_THROW(DefaultStorePath("relative", ""), StoreError);
}

} // namespace
} // namespace roomfall
