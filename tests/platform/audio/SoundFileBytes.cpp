/*
 * Assembles small Ogg and WAV files in memory from text tags and little-endian numbers. Both
 * builders grow one byte vector from front to back, so the order of the calls is the layout of the
 * file.
 */
#include "platform/audio/SoundFileBytes.h"

#include <string_view>

namespace roomfall {
namespace {

using Bytes = std::vector<std::uint8_t>;

void Append(Bytes& bytes, std::string_view text) {
    for (const char letter : text) {
        bytes.push_back(static_cast<std::uint8_t>(letter));
    }
}

void AppendUint(Bytes& bytes, std::uint64_t value, int size) {
    for (int byte = 0; byte < size; ++byte) {
        // Lowest byte first: 8000 is 0x1F40, so a size of 4 appends 40 1F 00 00.
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
}

// One page with a single segment of body.
void AppendPage(Bytes& bytes, std::uint64_t granule, const Bytes& body) {
    Append(bytes, "OggS");
    bytes.push_back(0);            // version
    bytes.push_back(0);            // flags
    AppendUint(bytes, granule, 8); // granule position
    AppendUint(bytes, 1, 4);       // stream serial
    AppendUint(bytes, 0, 4);       // page number
    AppendUint(bytes, 0, 4);       // checksum, not checked
    bytes.push_back(1);            // one segment
    // The size byte of the single segment. A body must stay below 255 bytes, since 255 says that
    // the packet goes on in the next segment; the bodies here hold 30 and 40.
    bytes.push_back(static_cast<std::uint8_t>(body.size()));
    bytes.insert(bytes.end(), body.begin(), body.end());
}

} // namespace

std::vector<std::uint8_t> OggVorbisBytes(std::uint32_t sampleRate, std::uint64_t samples) {
    Bytes identification{1};
    Append(identification, "vorbis");
    AppendUint(identification, 0, 4);          // version
    identification.push_back(2);               // channels
    AppendUint(identification, sampleRate, 4); // sample rate
    AppendUint(identification, 0, 4);          // maximum bit rate
    AppendUint(identification, 0, 4);          // nominal bit rate
    AppendUint(identification, 0, 4);          // minimum bit rate
    identification.push_back(0xB8);            // block sizes
    identification.push_back(1);               // framing
    const Bytes packets(40, 7);
    Bytes bytes;
    AppendPage(bytes, 0, identification);
    AppendPage(bytes, samples / 2, packets);
    // All bits set is the position -1, which marks a page where no packet ends; a reader must not
    // take it for a length.
    AppendPage(bytes, ~std::uint64_t{0}, packets);
    // The last position gives the length: 96000 samples at a rate of 48000 last 2 seconds.
    AppendPage(bytes, samples, packets);
    return bytes;
}

std::vector<std::uint8_t> WaveBytesWithMetadata(std::uint32_t frames) {
    // Two channels of 2 bytes each.
    constexpr std::uint32_t BytesPerFrame = 4;
    Bytes bytes;
    Append(bytes, "RIFF");
    AppendUint(bytes, 0, 4);
    Append(bytes, "WAVE");
    Append(bytes, "fmt ");
    AppendUint(bytes, 16, 4);
    AppendUint(bytes, 1, 2);                    // PCM
    AppendUint(bytes, 2, 2);                    // stereo
    AppendUint(bytes, 8000, 4);                 // sample rate
    AppendUint(bytes, 8000 * BytesPerFrame, 4); // byte rate
    AppendUint(bytes, BytesPerFrame, 2);        // block align
    AppendUint(bytes, 16, 2);                   // bits
    Append(bytes, "LIST");
    // The size counts the five letters of INFOx but not the padding byte, so a reader has to step
    // over 6 bytes to find the next chunk.
    AppendUint(bytes, 5, 4);
    Append(bytes, "INFOx");
    bytes.push_back(0); // padding
    Append(bytes, "data");
    AppendUint(bytes, frames * BytesPerFrame, 4);
    bytes.resize(bytes.size() + frames * BytesPerFrame, 0);
    return bytes;
}

} // namespace roomfall
