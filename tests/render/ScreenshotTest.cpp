#include "Picture.h"
#include "app/GameSession.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/graphics/Camera.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/store/TemporaryFolder.h"
#include "platform/ui/UiRect.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>

namespace roomfall {
namespace {

// Where things of the level scene lie on the screen after half a second of a first run, found
// the way the game finds them, with no window.
struct LevelLayout {
    glm::vec2 Player;
    glm::vec2 Floor;
    ScreenRect PauseButton;
    ScreenRect CashIcon;
    ScreenRect HealthFill;
    ScreenRect AmmoFill;
};

LevelLayout LayOutLevel(glm::vec2 screen) {
    auto store = SqliteSettingsStore::InMemory();
    MemoryAnalytics analytics;
    GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR);
    session.GetScene().SetScreenSize(screen);
    for (int frame = 0; frame < 20; ++frame) {
        session.StepFrame(GameSession::FrameSeconds);
    }
    Scene& scene = session.GetScene();
    const Camera& camera = *Camera::Main(scene);
    const glm::vec3 player = camera.WorldToScreen(scene.Find("Player/Body")->GetTransform().Position());
    // A corner of the first fork's floor, clear of the player's range circle.
    const glm::vec3 forkFloor = scene.Find("Level/FirstFork/Fork/Floor")->GetTransform().Position();
    const glm::vec3 floor = camera.WorldToScreen(forkFloor + glm::vec3(-6.0f, 0.25f, 4.0f));
    return {{player.x, player.y},
            {floor.x, floor.y},
            scene.Find("Canvas/GameScreen/PauseButton")->GetComponent<UiRect>()->Rect(),
            scene.Find("Canvas/GameScreen/CashCounter/Icon")->GetComponent<UiRect>()->Rect(),
            scene.Find("Canvas/GameScreen/HealthBar/Fill Area/Fill")->GetComponent<UiRect>()->Rect(),
            scene.Find("Canvas/GameScreen/AmmoBar/Fill Area/Fill")->GetComponent<UiRect>()->Rect()};
}

class LevelScreenshot : public ::testing::Test {
protected:
    // Runs the game's screenshot mode on a fresh store for half a second.
    Picture Shoot(const std::string& name, const std::string& extraFlags = "", float screenHeight = 960.0f) {
        const std::filesystem::path png = _folder.Path() / (name + ".png");
        const std::string command = std::string(ROOMFALL_BINARY) + " --screenshot " + png.string() +
                                    " --seconds 0.5 --store " + (_folder.Path() / (name + ".db")).string() +
                                    " " + extraFlags + " > /dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return Picture::Load(png, screenHeight);
    }

    static void ExpectNear(glm::ivec3 actual, glm::ivec3 expected, int tolerance) {
        EXPECT_NEAR(actual.r, expected.r, tolerance);
        EXPECT_NEAR(actual.g, expected.g, tolerance);
        EXPECT_NEAR(actual.b, expected.b, tolerance);
    }

    // The level's first frames on a screen of this size, in a picture of this size.
    static void ExpectLevelAtStart(const Picture& picture, glm::vec2 screen = {540.0f, 960.0f},
                                   glm::ivec2 size = {540, 960}) {
        const LevelLayout layout = LayOutLevel(screen);
        EXPECT_EQ(picture.Size(), size);
        EXPECT_GT(picture.DistinctColors(), 50u);

        // The first fork's floor: a dark blue-green.
        const glm::ivec3 floor = picture.At(layout.Floor);
        EXPECT_GT(floor.b, floor.r + 15);
        EXPECT_GT(floor.g, floor.r + 15);
        EXPECT_GT(floor.b, 50);
        EXPECT_LT(floor.b, 130);

        // The player's orange capsule where the camera projects the player's body.
        const glm::ivec3 player = picture.At(layout.Player);
        EXPECT_GT(player.r, 150);
        EXPECT_GT(player.g, player.r / 4);
        EXPECT_LT(player.g, player.r * 4 / 5);
        EXPECT_LT(player.b, player.r / 3);

        // The HUD in its unlit colours: the pause button beside its label, the cash icon.
        const ScreenRect pause = layout.PauseButton;
        ExpectNear(picture.At({pause.Min.x + 10.0f, pause.Center().y}), {250, 194, 51}, 4);
        // The coin icon is drawn in its label's colour and fills most of its square.
        const auto coin = picture.BoundsOf([](glm::ivec3 c) {
            return std::abs(c.r - 255) <= 4 && std::abs(c.g - 204) <= 4 && std::abs(c.b - 51) <= 4;
        });
        ASSERT_TRUE(coin);
        EXPECT_GE(coin->Min.x, layout.CashIcon.Min.x - 1.0f);
        EXPECT_LE(coin->Max.x, layout.CashIcon.Max.x + 1.0f);
        EXPECT_GE(coin->Min.y, layout.CashIcon.Min.y - 1.0f);
        EXPECT_LE(coin->Max.y, layout.CashIcon.Max.y + 1.0f);
        EXPECT_GT(coin->Size().x, layout.CashIcon.Size().x * 0.7f);

        // The player's bars: health full and green above the head, the magazine full in the gun's colour.
        ExpectNear(picture.At(layout.HealthFill.Center()), {89, 230, 102}, 4);
        ExpectNear(picture.At(layout.AmmoFill.Center()), {255, 217, 51}, 4);
    }

    TemporaryFolder _folder;
};

TEST_F(LevelScreenshot, AtStartShowsTheFloorThePlayerAndTheHud) {
    ExpectLevelAtStart(Shoot("gl33"));
}

TEST_F(LevelScreenshot, ATallPhoneAndALandscapeWindowAreFilledWithTheHudAtTheirEdges) {
    struct ShapeCase {
        const char* Size;
        glm::vec2 Screen;
        glm::ivec2 Picture;
    };
    for (const ShapeCase& c : {ShapeCase{"1080x2400", {540.0f, 1200.0f}, {1080, 2400}},
                               ShapeCase{"640x360", {960.0f, 540.0f}, {640, 360}}}) {
        SCOPED_TRACE(c.Size);
        const Picture picture = Shoot(c.Size, std::string("--size ") + c.Size, c.Screen.y);
        ExpectLevelAtStart(picture, c.Screen, c.Picture);
        // The pause button in the screen's top-right corner, the magazine at its bottom.
        const ScreenRect pause = LayOutLevel(c.Screen).PauseButton;
        EXPECT_NEAR(pause.Max.x, c.Screen.x - 16.0f, 0.01f);
        EXPECT_NEAR(pause.Max.y, c.Screen.y - 16.0f, 0.01f);
    }
}

TEST_F(LevelScreenshot, AnOpenGlEs3ContextRendersTheSameScene) {
    const Picture desktop = Shoot("gl33");
    const Picture es = Shoot("gles3", "--gles");
    ExpectLevelAtStart(es);
    EXPECT_LT(es.MeanDifference(desktop), 1.0);
}

TEST_F(LevelScreenshot, AScreenshotThatCannotBeWrittenIsAnErrorNamingTheFile) {
    for (const std::filesystem::path& png :
         {std::filesystem::path("/dev/full"), _folder.Path() / "no" / "x.png"}) {
        SCOPED_TRACE(png.string());
        const std::filesystem::path out = _folder.Path() / "out.txt";
        const std::filesystem::path err = _folder.Path() / "err.txt";
        const std::string command = std::string(ROOMFALL_BINARY) + " --screenshot " + png.string() +
                                    " --seconds 0.1 --store " + (_folder.Path() / "x.db").string() + " > " +
                                    out.string() + " 2> " + err.string();
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << command;
        EXPECT_EQ(ReadBytes(out), "") << "nothing claims the file was written";
        EXPECT_NE(ReadBytes(err).find("cannot write " + png.string()), std::string::npos) << ReadBytes(err);
    }
    EXPECT_FALSE(std::filesystem::exists(_folder.Path() / "no"));
}

} // namespace
} // namespace roomfall
