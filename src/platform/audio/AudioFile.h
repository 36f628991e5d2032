#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace roomfall {

// The little the engine itself needs to know of sound files: how long a WAV or Ogg Vorbis file
// plays, and how to wrap plain samples as a WAV file. Decoding is left to the device backend;
// reading just the headers here keeps the engine free of audio libraries and lets headless runs
// time file clips exactly as the device would play them.
class AudioFile {
public:
    // Seconds of sound in a WAV (any encoding with a byte rate) or Ogg Vorbis file; nullopt when
    // the bytes are neither, or are cut short.
    static std::optional<double> Duration(std::span<const std::uint8_t> bytes);

    // A 16-bit mono PCM WAV file holding the samples.
    static std::vector<std::uint8_t> EncodeWave(std::span<const std::int16_t> samples, int sampleRate);
};

} // namespace roomfall
