#pragma once

#include <cstdint>
#include <vector>

namespace roomfall {

// Sound files built byte by byte, for readers of their headers.

// The pages of an Ogg Vorbis stream as far as a reader of its length needs them: the
// identification header, a page where no packet ends, and pages whose granule positions end at
// `samples` at `sampleRate`. The packets hold no sound.
std::vector<std::uint8_t> OggVorbisBytes(std::uint32_t sampleRate, std::uint64_t samples);

// A 16-bit stereo WAV file at 8 kHz holding `frames` silent frames, with a metadata chunk of odd
// size (so padded) between its format and its sound data.
std::vector<std::uint8_t> WaveBytesWithMetadata(std::uint32_t frames);

} // namespace roomfall
