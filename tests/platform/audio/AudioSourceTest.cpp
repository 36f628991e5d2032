/*
 * Drives audio sources in a running scene and reads the outcome from the silent backend: its list
 * of starts, kept in order of play, and the state of each voice. A source turns calls and settings
 * into backend voices, and stepping frames moves the audio clock that ends them. Starts stay
 * listed after their sound has ended, so tests count starts and playing voices separately.
 */
#include "platform/audio/AudioSceneFixture.h"

#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace roomfall {
namespace {

using ::testing::IsEmpty;

class AudioSourceTest : public AudioSceneFixture {
protected:
    // Frames of real time a clip takes to play out.
    int FramesOf(const std::string& clip) {
        // Rounded up, since a clip that ends partway through a frame still plays at that frame's
        // start: 2.5 frames of sound count as 3.
        return static_cast<int>(std::ceil(Audio().Clip(clip).Duration / FrameDelta));
    }
};

TEST_F(AudioSourceTest, PlayOnStartPlaysTheClipWhenTheSourceIsCreated) {
    AudioSource& playing = AddSource("shot_blaster", 0.4f, true);
    // A second source without the flag shows that the single start below comes from the flag and
    // not from joining the scene.
    AddSource("door_open", 1.0f, false);

    ASSERT_EQ(Backend().Starts().size(), 1u);
    EXPECT_EQ(Backend().Starts()[0].Clip, "shot_blaster");
    EXPECT_FLOAT_EQ(Backend().Starts()[0].Volume, 0.4f);
    EXPECT_FALSE(Backend().Starts()[0].Loop);
    EXPECT_TRUE(playing.IsPlaying());
}

TEST_F(AudioSourceTest, PlayStartsTheClipAgainFromItsBeginning) {
    AudioSource& source = AddSource("door_open");
    source.Play();
    StepFrames(3);
    source.Play();

    ASSERT_EQ(Backend().Starts().size(), 2u);
    EXPECT_FALSE(Backend().IsPlaying(Backend().Starts()[0].Voice));
    EXPECT_EQ(Backend().PlayingCount(), 1u);
    // For a clip of n frames this reaches n - 1 after the second start but n + 2 after the first,
    // so only a restarted clip can still be playing.
    StepFrames(FramesOf("door_open") - 1);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthInRealTimeAndALoopDoesNot) {
    AudioSource& once = AddSource("step_concrete_1");
    AudioSource& looping = AddSource("step_concrete_1", 1.0f, false, true);
    once.Play();
    looping.Play();

    StepFrames(FramesOf("step_concrete_1") - 1);
    EXPECT_TRUE(once.IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(once.IsPlaying());
    StepFrames(100);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_TRUE(Backend().Starts()[1].Loop);
}

TEST_F(AudioSourceTest, OneShotsPlayBesideTheOwnClipAndStopEndsThemAll) {
    AudioSource& source = AddSource("door_open", 0.5f);
    source.PlayOneShot("pickup_coin", 0.6f);
    // A one-shot gets a voice of its own and does not count towards IsPlaying, which follows the
    // source's own clip.
    EXPECT_FALSE(source.IsPlaying());
    source.Play();
    source.PlayOneShot("pickup_coin", 0.6f);

    ASSERT_EQ(Backend().Starts().size(), 3u);
    EXPECT_EQ(Backend().Starts()[0].Clip, "pickup_coin");
    // The source's volume scales the one-shot's: 0.5 * 0.6 = 0.3.
    EXPECT_FLOAT_EQ(Backend().Starts()[0].Volume, 0.3f);
    EXPECT_FALSE(Backend().Starts()[0].Loop);
    EXPECT_EQ(Backend().PlayingCount(), 3u);
    EXPECT_TRUE(source.IsPlaying());

    source.Stop();
    EXPECT_EQ(Backend().PlayingCount(), 0u);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeIsClampedAndAppliesToTheSoundsPlaying) {
    AudioSource& source = AddSource("door_open", 0.5f);
    source.Play();
    source.PlayOneShot("explosion", 0.5f);
    const VoiceId own = Backend().Starts()[0].Voice;
    const VoiceId oneShot = Backend().Starts()[1].Voice;

    source.SetVolume(0.8f);
    EXPECT_EQ(Backend().VolumeOf(own), 0.8f);
    // The one-shot keeps its own factor and is scaled again by the new source volume: 0.8 * 0.5 =
    // 0.4.
    EXPECT_EQ(Backend().VolumeOf(oneShot), 0.4f);

    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_EQ(source.Volume(), 0.0f);
    EXPECT_EQ(Backend().VolumeOf(own), 0.0f);
}

TEST_F(AudioSourceTest, InactiveDisabledAndClipLessSourcesPlayNothing) {
    AudioSource& inactive = AddSource("shot_blaster");
    inactive.Owner().SetActive(false);
    AudioSource& disabled = AddSource("shot_blaster");
    disabled.SetEnabled(false);
    AudioSource& clipless = AddSource("", 1.0f, true);

    for (AudioSource* source : {&inactive, &disabled, &clipless}) {
        source->Play();
        source->PlayOneShot("shot_blaster");
    }
    clipless.PlayOneShot("");

    EXPECT_EQ(Backend().Starts().size(), 1u); // the clip-less source's one-shot of shot_blaster
}

TEST_F(AudioSourceTest, DestroyingTheObjectEndsItsSounds) {
    // Looping, so the clip cannot run out by itself before the check.
    AudioSource& source = AddSource("door_open", 1.0f, true, true);
    source.PlayOneShot("explosion");
    GetScene().Destroy(source.Owner());
    StepFrames(1);

    EXPECT_EQ(Backend().PlayingCount(), 0u);
}

TEST_F(AudioSourceTest, ACopyOfATemplatePlaysWithTheTemplatesSettings) {
    GameObject muzzle("Muzzle");
    // PlayOnStart is left at its default here, and the one start expected below rests on that
    // default being on. The template never joins the scene, so the start belongs to the copy.
    AudioSource& original = muzzle.AddComponent<AudioSource>();
    original.SetClip("shot_blaster");
    original.SetVolume(0.7f);
    original.SetLoop(true);

    GetScene().Instantiate(muzzle);

    ASSERT_EQ(Backend().Starts().size(), 1u);
    EXPECT_EQ(Backend().Starts()[0].Clip, "shot_blaster");
    EXPECT_FLOAT_EQ(Backend().Starts()[0].Volume, 0.7f);
    EXPECT_TRUE(Backend().Starts()[0].Loop);
}

TEST_F(AudioSourceTest, WhilePausedNoSoundStarts) {
    Audio().SetPaused(true);
    AudioSource& onStart = AddSource("door_open", 1.0f, true);
    onStart.Play();
    onStart.PlayOneShot("pickup_coin");

    EXPECT_THAT(Backend().Starts(), IsEmpty());
    EXPECT_FALSE(onStart.IsPlaying());

    Audio().SetPaused(false);
    onStart.Play();
    EXPECT_TRUE(onStart.IsPlaying());
}

TEST_F(AudioSourceTest, ThePauseHoldsPlayingSoundsAndLiftingItLetsThemFinish) {
    AudioSource& source = AddSource("door_open", 1.0f, true);
    const int frames = FramesOf("door_open");
    StepFrames(4);

    Audio().SetPaused(true);
    EXPECT_TRUE(Backend().IsPaused());
    StepFrames(frames * 2);
    EXPECT_TRUE(source.IsPlaying());

    Audio().SetPaused(false);
    EXPECT_FALSE(Backend().IsPaused());
    // Of n frames, 4 passed before the pause and the 2n during it do not count. This brings the
    // clip to n - 1, and one more frame ends it.
    StepFrames(frames - 4 - 1);
    EXPECT_TRUE(source.IsPlaying());
    StepFrames(1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ABackendTakenOnWhilePausedStartsPaused) {
    Audio().SetPaused(true);
    auto next = std::make_unique<SilentAudioBackend>();
    SilentAudioBackend& installed = *next;
    Audio().UseBackend(std::move(next));

    EXPECT_TRUE(installed.IsPaused());
}

} // namespace
} // namespace roomfall
