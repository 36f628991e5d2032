#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace roomfall {

// One sound the game can play, known by its name. A clip holds either plain samples (made by the
// synthesiser) or the bytes of a sound file, which the device backend decodes; either way its
// playing time is known, so a silent backend can tell when it ends.
struct AudioClip {
    std::string Name;
    // Mono 16-bit samples at SampleRate; empty for a clip kept as a file.
    std::vector<std::int16_t> Samples;
    int SampleRate = 0;
    // The whole WAV or Ogg Vorbis file; empty for a clip made of samples.
    std::vector<std::uint8_t> FileBytes;
    double Duration = 0.0;
};

} // namespace roomfall
