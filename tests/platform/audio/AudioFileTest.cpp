/*
 * Checks the WAV encoder and the reader that finds a sound file's duration from its bytes. The
 * encoder's output also serves as input for the duration cases, and damaged or foreign data must
 * give no value instead of a wrong one.
 */
#include "platform/audio/AudioFile.h"

#include "platform/audio/SoundFileBytes.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes its own copy, so the caller's bytes stay whole for the other cases.
Bytes Cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(AudioFileTest, EncodedWaveHoldsTheSamplesAndTheirDuration) {
    const std::vector<std::int16_t> samples{0, 1000, -1000, 32767, -32768, 0};
    Bytes wave = AudioFile::EncodeWave(samples, 4);

    ASSERT_EQ(wave.size(), 44u + samples.size() * 2);
    EXPECT_EQ(std::string(wave.begin(), wave.begin() + 4), "RIFF");
    // Samples are little-endian after a 44-byte header, so sample 3 has its low byte at 50 and its
    // high byte at 51.
    EXPECT_EQ(wave[44 + 2 * 3] | wave[44 + 2 * 3 + 1] << 8, 32767);
    // Six samples at 4 a second.
    EXPECT_EQ(AudioFile::Duration(wave), 1.5);
}

TEST(AudioFileTest, DurationOfEachKindOfFile) {
    struct Case {
        const char* Name;
        Bytes File;
        std::optional<double> Expected;
    };
    const Bytes wave = AudioFile::EncodeWave(std::vector<std::int16_t>(22050), 22050);
    const Bytes ogg = OggVorbisBytes(48000, 72000);
    // The WAV file is cut at 36 because 12 bytes of RIFF header and 24 of format chunk come before
    // the data chunk. An Ogg page header takes at least 27 bytes, so 20 ends inside the first.
    const std::vector<Case> cases{
        {"wave", wave, 1.0},
        {"wave with a metadata chunk", WaveBytesWithMetadata(2000), 0.25},
        {"ogg vorbis", ogg, 1.5},
        {"wave without its data chunk", Cut(wave, 36), std::nullopt},
        {"ogg cut inside a page", Cut(ogg, ogg.size() - 3), std::nullopt},
        {"ogg cut inside the first header", Cut(ogg, 20), std::nullopt},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, std::nullopt},
        {"nothing", Bytes{}, std::nullopt},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        EXPECT_EQ(AudioFile::Duration(test.File), test.Expected);
    }
}

} // namespace
} // namespace roomfall
