/*
 * Checks where the clip library gets a sound from: a file named after the clip if the folder has
 * one, otherwise the synthesizer. Files are examined when the library is constructed, so each test
 * writes its files first. Durations are chosen to differ, which shows which source was used.
 */
#include "platform/audio/AudioClipLibrary.h"

#include "platform/audio/AudioFile.h"
#include "platform/audio/AudioSynthesizer.h"
#include "platform/audio/SoundFileBytes.h"
#include "platform/store/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using ::testing::HasSubstr;

class AudioClipLibraryTest : public ::testing::Test {
protected:
    // A WAV file of silence at 1 kHz.
    void WriteWave(const std::string& fileName, int milliseconds) {
        // At 1000 samples a second one sample lasts a millisecond, so 500 zero samples make 0.5
        // seconds.
        std::vector<std::uint8_t> wave = AudioFile::EncodeWave(std::vector<std::int16_t>(milliseconds), 1000);
        WriteBytes(_folder.Path() / fileName, std::string(wave.begin(), wave.end()));
    }

    const std::filesystem::path& Folder() const { return _folder.Path(); }

private:
    TemporaryFolder _folder;
};

TEST_F(AudioClipLibraryTest, AFileOfTheClipsNameIsPreferredToSynthesis) {
    WriteWave("shot_blaster.wav", 500);
    AudioClipLibrary library(Folder());

    const AudioClip& fromFile = library.Get("shot_blaster");
    EXPECT_TRUE(library.HasFile("shot_blaster"));
    // A clip from a file carries the file's bytes and no samples; a synthesised one carries
    // samples.
    EXPECT_TRUE(fromFile.Samples.empty());
    EXPECT_FALSE(fromFile.FileBytes.empty());
    EXPECT_DOUBLE_EQ(fromFile.Duration, 0.5);

    const AudioClip& synthesised = library.Get("step_concrete_1");
    EXPECT_FALSE(library.HasFile("step_concrete_1"));
    EXPECT_EQ(synthesised.Samples, AudioSynthesizer::Synthesize("step_concrete_1").Samples);
    // The same address on a second Get shows that the clip is kept and not synthesised again, and
    // that references to it stay usable.
    EXPECT_EQ(&library.Get("step_concrete_1"), &synthesised);
}

TEST_F(AudioClipLibraryTest, OggFilesLoadAndAWaveFileOfTheSameNameWins) {
    // 88200 frames at 44100 a second last 2.0 seconds, against 0.25 for the WAV file below, so the
    // duration tells which door_open was taken.
    const std::vector<std::uint8_t> ogg = OggVorbisBytes(44100, 44100 * 2);
    WriteBytes(Folder() / "door_open.ogg", std::string(ogg.begin(), ogg.end()));
    WriteBytes(Folder() / "music.ogg", std::string(ogg.begin(), ogg.end()));
    WriteWave("door_open.wav", 250);
    WriteBytes(Folder() / "notes.txt", "not a sound file, and not looked at");
    AudioClipLibrary library(Folder());

    EXPECT_DOUBLE_EQ(library.Get("door_open").Duration, 0.25);
    EXPECT_DOUBLE_EQ(library.Get("music").Duration, 2.0);
    EXPECT_FALSE(library.HasFile("notes"));
}

TEST_F(AudioClipLibraryTest, ABrokenSoundFileIsAContentErrorNamingIt) {
    WriteWave("good.wav", 100);
    // Has the tags of a WAV file but no chunks after them, so a check of the tags alone would let
    // it through.
    WriteBytes(Folder() / "broken.wav", "RIFF....WAVE");
    try {
        AudioClipLibrary library(Folder());
        FAIL() << "a broken sound file loaded";
    } catch (const ContentError& error) {
        // A single issue means that good.wav, in the same folder, isn't reported.
        ASSERT_EQ(error.Issues().size(), 1u);
        EXPECT_THAT(error.Issues()[0].File, HasSubstr("broken.wav"));
        EXPECT_THAT(error.Issues()[0].Message, HasSubstr("not a WAV or Ogg Vorbis file"));
    }
}

TEST_F(AudioClipLibraryTest, AMissingFolderSynthesisesEveryClip) {
    // This subfolder is not created, and its absence must not be an error.
    AudioClipLibrary library(Folder() / "audio");
    EXPECT_FALSE(library.HasFile("shot_blaster"));
    EXPECT_FALSE(library.Get("shot_blaster").Samples.empty());
}

} // namespace
} // namespace roomfall
