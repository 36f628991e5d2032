/*
 * Tests which sounds the game starts, when, and on which channel. A silent backend logs each
 * start, and SoundBook reads that log: a test takes a mark, makes something happen and lists the
 * clips started since. Sounds on the Interface channel go on while an offer or the end screen
 * pauses the game, and only muting holds them. The last test runs a whole fight in the arena scene
 * and measures the frames between hit sounds.
 */
#include "flow/GameSounds.h"

#include "app/GameSession.h"
#include "flow/GameSessionFixture.h"
#include "flow/LevelManager.h"
#include "flow/MuteToggle.h"
#include "platform/analytics/MemoryAnalytics.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/scene/Scene.h"
#include "platform/store/SqliteSettingsStore.h"
#include "player/PlayerController.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Reads what a session's silent backend was asked to play.
class SoundBook {
public:
    // Holds a reference to the session's backend, so a book must not outlive its session. The cast
    // throws if the backend is not the silent one.
    explicit SoundBook(GameSession& session)
        : _backend(dynamic_cast<SilentAudioBackend&>(session.Audio().Backend())) {}

    SilentAudioBackend& Backend() { return _backend; }
    // The clips started since the mark, in order.
    std::vector<std::string> Since(std::size_t mark) const {
        // A mark is an index into the log of starts. A mark taken just now equals the log's size
        // and gives an empty list.
        std::vector<std::string> clips;
        for (std::size_t index = mark; index < _backend.Starts().size(); ++index) {
            clips.push_back(_backend.Starts()[index].Clip);
        }
        return clips;
    }
    std::vector<std::string> All() const { return Since(0); }
    std::size_t Mark() const { return _backend.Starts().size(); }
    // The first start of the clip; fails the test when there is none.
    const SilentAudioBackend::Start& StartOf(const std::string& clip) const {
        // Searches from the oldest start, so for a clip played several times this gives the first
        // one and not the latest.
        for (const SilentAudioBackend::Start& start : _backend.Starts()) {
            if (start.Clip == clip) {
                return start;
            }
        }
        throw std::logic_error(clip + " never started");
    }
    int Count(const std::string& clip) const {
        int count = 0;
        for (const SilentAudioBackend::Start& start : _backend.Starts()) {
            count += start.Clip == clip ? 1 : 0;
        }
        return count;
    }

private:
    SilentAudioBackend& _backend;
};

class GameSoundsTest : public GameSessionFixture {
protected:
    // Loads the level scene at this level; from level 2 on the menu is up.
    SoundBook Load(int level) {
        // The level has to be in the store before the session starts, because the scene picks its
        // state and music as it loads.
        Store().SetInt(TotalLevelKey, level);
        StartSession();
        StepFrames(1);
        return SoundBook(Session());
    }
    PlayerController& Player() { return *GetScene().FindObjectOfType<PlayerController>(true); }
    UpgradesController& Upgrades() { return *GetScene().FindObjectOfType<UpgradesController>(true); }
    MuteToggle& Mute() { return *GetScene().FindObjectOfType<MuteToggle>(true); }
};

class GameSoundsMusicTest : public GameSoundsTest, public ::testing::WithParamInterface<int> {};

TEST_P(GameSoundsMusicTest, TheLevelLoopsItsOwnMusicFromItsLoad) {
    const int level = GetParam();
    SoundBook sounds = Load(level);
    const std::string music = "MusicLevel" + std::to_string(level);
    const SilentAudioBackend::Start& start = sounds.StartOf(music);
    EXPECT_TRUE(start.Loop);
    EXPECT_EQ(start.Channel, AudioChannel::Interface);
    EXPECT_LT(start.Volume, 0.5f);

    // 30 s at 40 frames a second. The loop has to be one start that plays on, not a clip started
    // again and again.
    StepFrames(40 * 30);
    EXPECT_EQ(sounds.Count(music), 1) << "one loop plays on";
    EXPECT_TRUE(sounds.Backend().IsPlaying(start.Voice));
}

INSTANTIATE_TEST_SUITE_P(Levels, GameSoundsMusicTest, ::testing::Values(1, 2, 7));

struct EndCase {
    std::string Name;
    GameState End;
    std::string Sting;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.Name;
}

class GameSoundsEndTest : public GameSoundsTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameSoundsEndTest, TheEndStopsTheMusicAndItsStingPlaysThroughTheEndScreensPause) {
    const EndCase& c = GetParam();
    SoundBook sounds = Load(1);
    const VoiceId music = sounds.StartOf("MusicLevel1").Voice;
    // Taken after the music has started, so the list below holds just what the end of the level
    // brings.
    const std::size_t mark = sounds.Mark();

    Manager().EndGame(c.End);
    StepUntilEndScreen();
    // One more second under the end screen shows that nothing else starts while the game's sounds
    // are paused.
    StepFrames(40);

    EXPECT_TRUE(Session().Audio().IsPaused());
    EXPECT_FALSE(sounds.Backend().IsPlaying(music));
    EXPECT_THAT(sounds.Since(mark), ElementsAre(c.Sting));
    EXPECT_EQ(sounds.StartOf(c.Sting).Channel, AudioChannel::Interface);
}

INSTANTIATE_TEST_SUITE_P(Cases, GameSoundsEndTest,
                         ::testing::Values(EndCase{"Win", GameState::Win, "WinSting"},
                                           EndCase{"Loss", GameState::Lose, "LossSting"}),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return info.param.Name; });

TEST_F(GameSoundsTest, AReloadEndsTheMusicOfTheSceneItLeavesAndStartsItsOwn) {
    SoundBook sounds = Load(1);
    const VoiceId first = sounds.StartOf("MusicLevel1").Voice;
    // The saved level is still 1, so the new scene plays the same clip. The voice ids and the
    // playing count tell the old loop from the new one.
    Manager().LoadNextLevel();
    StepFrames(2);

    EXPECT_FALSE(sounds.Backend().IsPlaying(first));
    EXPECT_EQ(sounds.Count("MusicLevel1"), 2);
    EXPECT_EQ(sounds.Backend().PlayingCount(), 1u);
}

TEST_F(GameSoundsTest, AnOfferChimesOnceAsItOpensThoughItPausesTheGamesSounds) {
    SoundBook sounds = Load(1);
    const std::size_t mark = sounds.Mark();
    // The offer pauses the game's sounds as it opens, so its chime has to be on the Interface
    // channel to be heard.
    Upgrades().ShowUpgrades();
    StepFrames(10);

    EXPECT_TRUE(Session().Audio().IsPaused());
    EXPECT_THAT(sounds.Since(mark), ElementsAre("LevelUpChime"));
    EXPECT_EQ(sounds.StartOf("LevelUpChime").Channel, AudioChannel::Interface);
}

TEST_F(GameSoundsTest, EveryButtonPressTapsButTwoInOneFrameTapOnce) {
    SoundBook sounds = Load(2);
    ASSERT_EQ(State(), GameState::Menu);
    const std::size_t mark = sounds.Mark();

    // Two presses without a frame between them share one tap. They also switch the sound off and
    // on again, so the tap of Start can be heard afterwards.
    ASSERT_TRUE(Session().PressControl("Mute"));
    ASSERT_TRUE(Session().PressControl("Mute"));
    StepFrames(2);
    ASSERT_TRUE(Session().PressControl("Start"));

    EXPECT_THAT(sounds.Since(mark), ElementsAre("UiTap", "UiTap"));
    EXPECT_EQ(sounds.StartOf("UiTap").Channel, AudioChannel::Interface);
}

TEST_F(GameSoundsTest, APlayerHurtSoundsOnceForABurstOfDamage) {
    SoundBook sounds = Load(1);
    const std::size_t mark = sounds.Mark();
    // All four hits fall in the same frame and give one sound. After eight frames, 0.2 s, another
    // hit is heard again.
    for (int hit = 0; hit < 4; ++hit) {
        Player().GetDamage(1.0f, "test");
    }
    EXPECT_THAT(sounds.Since(mark), ElementsAre("PlayerHurt"));
    EXPECT_EQ(sounds.StartOf("PlayerHurt").Channel, AudioChannel::Game);

    StepFrames(8);
    Player().GetDamage(1.0f, "test");
    EXPECT_EQ(sounds.Count("PlayerHurt"), 2);
}

TEST_F(GameSoundsTest, MutedNothingIsHeardNotEvenTheMusicWhichComesBackWithTheSound) {
    // Stored before the load, so the scene is muted from its first frame on.
    Store().SetInt(SoundMutedKey, 1);
    SoundBook sounds = Load(2);
    ASSERT_TRUE(Session().PressControl("Start"));
    StepFrames(5);
    Player().GetDamage(1.0f, "test");
    Upgrades().ShowUpgrades();
    StepFrames(100);
    // The whole log is checked, not a part from a mark: the button tap, the hurt, the offer's
    // chime and the music must all be absent.
    EXPECT_THAT(sounds.All(), IsEmpty());

    Mute().Toggle();
    StepFrames(1);
    // The music is first started when the sound comes on, not started silently at the load.
    EXPECT_THAT(sounds.All(), Contains("MusicLevel2"));
    const VoiceId music = sounds.StartOf("MusicLevel2").Voice;

    Mute().Toggle();
    // 20 s of mute. The voice is held rather than stopped, so the clip is not started a second
    // time.
    StepFrames(40 * 20);
    EXPECT_TRUE(sounds.Backend().IsPaused(AudioChannel::Interface));
    EXPECT_TRUE(sounds.Backend().IsPlaying(music)) << "held, to go on where it stopped";
    EXPECT_EQ(sounds.Count("MusicLevel2"), 1);
}

// The enemies' test arena, where four enemies come at the still player and it shoots them all.
TEST(GameSoundsFightTest, TheFightsHitsBlowsAndHurtsAreHeardAndHitsNeverCloserThanTheirInterval) {
    // The session works on this store and these analytics by reference, so both are declared
    // before it and outlive it.
    auto store = SqliteSettingsStore::InMemory();
    MemoryAnalytics analytics;
    GameSession session(*store, analytics, 1, ROOMFALL_CONTENT_DIR, "Arena");
    SoundBook sounds(session);
    std::vector<int> hitFrames;
    for (int frame = 0; frame < 40 * 30; ++frame) {
        // Comparing the count before and after each frame finds the frames with a hit sound and
        // shows that no frame starts two.
        const int before = sounds.Count("EnemyHit");
        session.StepFrame(GameSession::FrameSeconds);
        if (sounds.Count("EnemyHit") > before) {
            EXPECT_EQ(sounds.Count("EnemyHit"), before + 1) << "frame " << frame;
            hitFrames.push_back(frame);
        }
    }
    for (const char* clip : {"EnemyHit", "EnemyBlowImpact", "PlayerHurt"}) {
        SCOPED_TRACE(clip);
        EXPECT_GT(sounds.Count(clip), 0);
        EXPECT_EQ(sounds.StartOf(clip).Channel, AudioChannel::Game);
    }
    for (std::size_t index = 1; index < hitFrames.size(); ++index) {
        // With frames of 25 ms, hits heard in frames 10 and 12 are far enough apart, while 10 and
        // 11 would be too close.
        EXPECT_GE(hitFrames[index] - hitFrames[index - 1], 2) << "50 ms are two frames";
    }
}

} // namespace
} // namespace roomfall
