/*
 * Checks when a sound cue may start a voice and how pausing and muting hold the voices that
 * already sound. The fixture passes its own clock to each cue and advances the audio service by
 * the same amount, so intervals and voice lengths run on one time without real waiting. Requests
 * go from the cue through the service to a silent backend, whose record of starts and held
 * channels the tests read.
 */
#include "platform/audio/AudioCue.h"

#include "platform/audio/GlobalAudio.h"
#include "platform/audio/SilentAudioBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// The audio service on a silent backend the test reads, with a clock the test moves.
class AudioCueTest : public ::testing::Test {
protected:
    AudioCueTest() {
        auto backend = std::make_unique<SilentAudioBackend>();
        // The pointer is taken before the service becomes the backend's owner. It is good only
        // until another backend is installed, so a test that does that must read the new one
        // through its own reference.
        _backend = backend.get();
        _audio.UseBackend(std::move(backend));
    }

    GlobalAudio& Audio() { return _audio; }
    SilentAudioBackend& Backend() { return *_backend; }
    // Moves the clock on; the backend hears of the time too, so voices run out.
    void Wait(double seconds) {
        // Both clocks must move together: the cue measures its interval by the time passed to
        // Play, while voices end by the time passed to Advance.
        _now += seconds;
        _audio.Advance(seconds);
    }
    double Now() const { return _now; }

private:
    GlobalAudio _audio;
    SilentAudioBackend* _backend = nullptr;
    double _now = 0.0;
};

struct LimitCase {
    // The name becomes part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    std::string Name;
    // The minimum number of seconds between two starts, then the number of voices that may sound
    // at once.
    AudioCue::Limits Limits;
    // Seconds waited before each request.
    std::vector<double> Waits;
    // Which requests start a voice.
    std::vector<bool> Started;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of its
// raw bytes.
void PrintTo(const LimitCase& c, std::ostream* out) {
    *out << c.Name;
}

class AudioCueLimitTest : public AudioCueTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(AudioCueLimitTest, StartsOnlyWhatTheLimitsLet) {
    const LimitCase& c = GetParam();
    // A hit lasts 0.07 to 0.14 s.
    AudioCue cue(Audio(), "EnemyHit", 0.3f, c.Limits, AudioChannel::Game);
    // Both lists are read with one index, so a case with lists of unequal length must stop here.
    ASSERT_EQ(c.Waits.size(), c.Started.size());
    for (std::size_t index = 0; index < c.Waits.size(); ++index) {
        Wait(c.Waits[index]);
        EXPECT_EQ(cue.Play(Now()), c.Started[index]) << "request " << index;
    }
}

// In the first case requests come at 0, 0.02, 0.04 and 0.06 s; the one at 0.06 is the first past
// the 0.05 interval, and the next to start comes at 0.12. The interval runs from the last start,
// so dropped requests do not prolong it. The cap cases use an interval of 0: at 0.02 s two hits
// still sound and the third is refused, while at 0.21 s even the longest hit has ended and its
// slot is free.
INSTANTIATE_TEST_SUITE_P(
    Cases, AudioCueLimitTest,
    ::testing::Values(
        // A gatling's hits 20 ms apart: one in every three is heard.
        LimitCase{"RequestsInsideTheIntervalAreDropped",
                  {0.05, 8},
                  {0.0, 0.02, 0.02, 0.02, 0.02, 0.02, 0.02},
                  {true, false, false, true, false, false, true}},
        LimitCase{"NoMoreVoicesThanTheCapSoundAtOnce", {0.0, 2}, {0.0, 0.01, 0.01}, {true, true, false}},
        LimitCase{"AVoiceThatEndedFreesItsSlot", {0.0, 1}, {0.0, 0.01, 0.2}, {true, false, true}},
        LimitCase{"TheFirstRequestAlwaysPlays", {10.0, 1}, {0.0}, {true}}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return info.param.Name; });

TEST_F(AudioCueTest, ARequestAHeldChannelDropsLeavesTheIntervalOpen) {
    AudioCue cue(Audio(), "EnemyHit", 0.3f, {0.05, 3}, AudioChannel::Game);
    Audio().SetPaused(true);
    EXPECT_FALSE(cue.Play(Now()));
    Audio().SetPaused(false);
    // Only 10 ms pass, well inside the 50 ms interval, so this request would be dropped if the
    // refused one had counted as a start.
    Wait(0.01);
    EXPECT_TRUE(cue.Play(Now())) << "the dropped request started nothing, so nothing limits this one";
    // A single start shows that the request made during the pause neither reached the backend nor
    // was kept to be played later.
    ASSERT_EQ(Backend().Starts().size(), 1u);
    EXPECT_EQ(Backend().Starts()[0].Clip, "EnemyHit");
    EXPECT_FLOAT_EQ(Backend().Starts()[0].Volume, 0.3f);
    EXPECT_EQ(Backend().Starts()[0].Channel, AudioChannel::Game);
}

TEST_F(AudioCueTest, StopEndsEveryVoiceOfTheCueAndALoopPlaysUntilThen) {
    AudioCue music(Audio(), "MusicLevel1", 0.35f, {0.0, 1}, AudioChannel::Interface, true);
    ASSERT_TRUE(music.Play(Now()));
    EXPECT_TRUE(Backend().Starts()[0].Loop);
    // The loop must hold the cue's only slot for the whole minute, which is why the next request
    // is refused.
    Wait(60.0);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(music.Play(Now())) << "its one voice still sounds";
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(Backend().PlayingCount(), 0u);
}

TEST_F(AudioCueTest, ACueMadeWithoutAudioPlaysNothing) {
    // A cue made by default has no service behind it, yet all three calls must be harmless, so its
    // owner needs no check before using it.
    AudioCue cue;
    EXPECT_FALSE(cue.Play(0.0));
    EXPECT_FALSE(cue.IsPlaying());
    cue.Stop();
}

// The last two fields are the expected result: the game channel is held by either switch, the
// interface channel by the mute alone.
struct HoldCase {
    std::string Name;
    bool Paused;
    bool Muted;
    bool GameHeld;
    bool InterfaceHeld;
};

void PrintTo(const HoldCase& c, std::ostream* out) {
    *out << c.Name;
}

class GlobalAudioHoldTest : public AudioCueTest, public ::testing::WithParamInterface<HoldCase> {};

// A game voice and an interface voice start, then the switches are set: a held voice neither
// runs out nor lets a new one of its channel start; a free one plays out.
TEST_P(GlobalAudioHoldTest, ThePauseHoldsTheGamesSoundsAndTheMuteHoldsEverything) {
    const HoldCase& c = GetParam();
    // Both clips are far shorter than the one-second waits below, so a voice still playing after a
    // wait can only have been held.
    const AudioClip& hit = Audio().Clip("EnemyHit");
    const AudioClip& tap = Audio().Clip("UiTap");
    const VoiceId game = Audio().Play(hit, 1.0f, false, AudioChannel::Game);
    const VoiceId interface = Audio().Play(tap, 1.0f, false, AudioChannel::Interface);
    ASSERT_NE(game, NoVoice);
    ASSERT_NE(interface, NoVoice);

    Audio().SetPaused(c.Paused);
    Audio().SetMuted(c.Muted);
    EXPECT_EQ(Audio().IsHeld(AudioChannel::Game), c.GameHeld);
    EXPECT_EQ(Audio().IsHeld(AudioChannel::Interface), c.InterfaceHeld);
    // The service and the backend must agree: the service refuses new voices, while the backend
    // stops the running ones.
    EXPECT_EQ(Backend().IsPaused(AudioChannel::Game), c.GameHeld);
    EXPECT_EQ(Backend().IsPaused(AudioChannel::Interface), c.InterfaceHeld);
    EXPECT_EQ(Audio().Play(hit, 1.0f, false, AudioChannel::Game) == NoVoice, c.GameHeld);
    EXPECT_EQ(Audio().Play(tap, 1.0f, false, AudioChannel::Interface) == NoVoice, c.InterfaceHeld);

    Wait(1.0);
    EXPECT_EQ(Audio().IsPlaying(game), c.GameHeld);
    EXPECT_EQ(Audio().IsPlaying(interface), c.InterfaceHeld);

    // Both switches are cleared whatever the case had set, so every voice that was held gets time
    // to finish.
    Audio().SetPaused(false);
    Audio().SetMuted(false);
    Wait(1.0);
    EXPECT_FALSE(Audio().IsPlaying(game)) << "let go, a held voice plays out";
    EXPECT_FALSE(Audio().IsPlaying(interface));
}

INSTANTIATE_TEST_SUITE_P(Cases, GlobalAudioHoldTest,
                         ::testing::Values(HoldCase{"Free", false, false, false, false},
                                           HoldCase{"Paused", true, false, true, false},
                                           HoldCase{"Muted", false, true, true, true},
                                           HoldCase{"PausedAndMuted", true, true, true, true}),
                         [](const ::testing::TestParamInfo<HoldCase>& info) { return info.param.Name; });

TEST_F(AudioCueTest, LiftingThePauseKeepsTheMuteAndANewBackendLearnsBoth) {
    // The mute is set first and the pause is then set and lifted. If both shared one flag, lifting
    // the pause would let the sound through while still muted.
    Audio().SetMuted(true);
    Audio().SetPaused(true);
    Audio().SetPaused(false);
    EXPECT_TRUE(Backend().IsPaused(AudioChannel::Game));
    EXPECT_TRUE(Backend().IsPaused(AudioChannel::Interface));

    // The new backend is installed while the mute is on and no switch is touched afterwards, so it
    // can learn of the hold only from UseBackend.
    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend& installed = *next;
    Audio().UseBackend(std::move(next));
    EXPECT_TRUE(installed.IsPaused(AudioChannel::Game));
    EXPECT_TRUE(installed.IsPaused(AudioChannel::Interface));
}

} // namespace
} // namespace roomfall
