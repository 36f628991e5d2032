/*
 * Exercises SdlAudioBackend without needing sound hardware: on SDL's dummy device, on a driver
 * name that cannot open, and on ALSA where no card is present. Each test calls UseDriver before it
 * constructs a backend, then follows the voice ids that Play returns through IsPlaying. The
 * fixture restores SDL_AUDIODRIVER when it is destroyed, which comes after the test's own backend
 * has gone.
 */
#include "platform/audio_sdl/SdlAudioBackend.h"

#include "platform/audio/AudioFile.h"
#include "platform/audio/AudioSynthesizer.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

// Picks the SDL audio driver for one test and puts the environment back afterwards.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    ~SdlAudioBackendTest() override {
        // An empty optional means the variable was unset before, so it is removed again.
        if (_previous) {
            setenv("SDL_AUDIODRIVER", _previous->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }

    void UseDriver(const char* driver) {
        // getenv points into the environment, which the setenv below may change, so the value is
        // copied into a string first.
        if (const char* previous = std::getenv("SDL_AUDIODRIVER"); previous && !_previous) {
            _previous = previous;
        }
        setenv("SDL_AUDIODRIVER", driver, 1);
    }

    const AudioClip& Shot() const { return _shot; }

private:
    std::optional<std::string> _previous;
    AudioClip _shot = AudioSynthesizer::Synthesize("shot_blaster");
};

TEST_F(SdlAudioBackendTest, PlaysOnTheDummyDevice) {
    UseDriver("dummy");
    SdlAudioBackend backend;
    ASSERT_FALSE(backend.IsSilent()) << backend.OpenError();
    EXPECT_TRUE(backend.OpenError().empty());

    const VoiceId voice = backend.Play(Shot(), 0.5f, true, AudioChannel::Game);
    ASSERT_NE(voice, NoVoice);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.SetVolume(voice, 0.2f);

    backend.Pause(AudioChannel::Game);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Resume(AudioChannel::Game);

    backend.Stop(voice);
    EXPECT_FALSE(backend.IsPlaying(voice));
    backend.Stop(voice);
}

TEST_F(SdlAudioBackendTest, DecodesFileClipsAndRefusesWhatItCannotDecode) {
    UseDriver("dummy");
    SdlAudioBackend backend;
    ASSERT_FALSE(backend.IsSilent()) << backend.OpenError();

    // This clip has no samples and a rate of 0, only the shot encoded as wave bytes, so it can
    // sound only if the backend decodes them.
    AudioClip file{
        "door_open", {}, 0, AudioFile::EncodeWave(Shot().Samples, Shot().SampleRate), Shot().Duration};
    const VoiceId fromFile = backend.Play(file, 1.0f, true, AudioChannel::Game);
    EXPECT_TRUE(backend.IsPlaying(fromFile));

    AudioClip broken{"broken", {}, 0, {'n', 'o', 'p', 'e'}, 1.0};
    EXPECT_EQ(backend.Play(broken, 1.0f, true, AudioChannel::Game), NoVoice);
    // The repeat makes sure that the first failure leaves nothing behind that would let the clip
    // play later.
    EXPECT_EQ(backend.Play(broken, 1.0f, true, AudioChannel::Game), NoVoice);
}

TEST_F(SdlAudioBackendTest, VoicesTakeFreeChannelsAndAReusedChannelIsANewVoice) {
    UseDriver("dummy");
    SdlAudioBackend backend;
    ASSERT_FALSE(backend.IsSilent()) << backend.OpenError();

    std::vector<VoiceId> voices;
    for (int channel = 0; channel < SdlAudioBackend::Channels; ++channel) {
        voices.push_back(backend.Play(Shot(), 1.0f, true, AudioChannel::Game));
        ASSERT_NE(voices.back(), NoVoice);
    }
    // No voice was stopped in the loop, so every channel is taken and the next Play is refused
    // with NoVoice.
    EXPECT_EQ(backend.Play(Shot(), 1.0f, true, AudioChannel::Game), NoVoice);

    backend.Stop(voices[3]);
    const VoiceId reused = backend.Play(Shot(), 1.0f, true, AudioChannel::Game);
    EXPECT_NE(reused, NoVoice);
    EXPECT_NE(reused, voices[3]);
    EXPECT_FALSE(backend.IsPlaying(voices[3]));
    // The old id refers to the channel where the new voice now runs. Stopping it must not reach
    // that new voice.
    backend.Stop(voices[3]);
    EXPECT_TRUE(backend.IsPlaying(reused));
}

TEST_F(SdlAudioBackendTest, RunsSilentWhenTheDeviceCannotOpen) {
    UseDriver("no_such_driver");
    SdlAudioBackend backend;
    EXPECT_TRUE(backend.IsSilent());
    EXPECT_FALSE(backend.OpenError().empty());

    const VoiceId voice = backend.Play(Shot(), 1.0f, false, AudioChannel::Game);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Pause(AudioChannel::Game);
    // For a clip of duration d, 2d passes while paused and must not count; the single d after
    // Resume then ends the voice.
    backend.Advance(Shot().Duration * 2);
    EXPECT_TRUE(backend.IsPlaying(voice));
    backend.Resume(AudioChannel::Game);
    backend.Advance(Shot().Duration);
    EXPECT_FALSE(backend.IsPlaying(voice));
}

// ALSA starts on a machine without a sound card but lists no device; opening it anyway prints a
// dozen lines of the library's complaints. The backend leaves it unopened and says why instead.
TEST_F(SdlAudioBackendTest, ADriverThatListsNoDeviceIsLeftUnopenedAndQuiet) {
    if (std::filesystem::exists("/dev/snd")) {
        GTEST_SKIP() << "this machine may have a sound card";
    }
    UseDriver("alsa");
    testing::internal::CaptureStderr();
    std::string openError;
    {
        // The inner scope destroys the backend before stderr is read, so output from its shutdown
        // is checked too.
        SdlAudioBackend backend;
        EXPECT_TRUE(backend.IsSilent());
        openError = backend.OpenError();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(openError.empty());
}

} // namespace
} // namespace roomfall
