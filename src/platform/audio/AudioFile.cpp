#include "audio/AudioFile.h"

#include <string_view>

namespace roomfall {
namespace {

std::uint32_t ReadUint32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at]) | static_cast<std::uint32_t>(bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 16 | static_cast<std::uint32_t>(bytes[at + 3]) << 24;
}

std::uint64_t ReadUint64(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint64_t>(ReadUint32(bytes, at)) |
           static_cast<std::uint64_t>(ReadUint32(bytes, at + 4)) << 32;
}

bool HasTag(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
    if (at + tag.size() > bytes.size()) {
        return false;
    }
    for (std::size_t index = 0; index < tag.size(); ++index) {
        if (bytes[at + index] != static_cast<std::uint8_t>(tag[index])) {
            return false;
        }
    }
    return true;
}

void AppendTag(std::vector<std::uint8_t>& out, std::string_view tag) {
    for (const char letter : tag) {
        out.push_back(static_cast<std::uint8_t>(letter));
    }
}

void AppendUint(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
    for (int byte = 0; byte < size; ++byte) {
        out.push_back(static_cast<std::uint8_t>(value >> (8 * byte)));
    }
}

// RIFF chunks: a four-letter id, a 32-bit size and the data, padded to an even length. The
// "fmt " chunk gives the byte rate at offset 8; the "data" chunk's size is the sound.
std::optional<double> WaveDuration(std::span<const std::uint8_t> bytes) {
    std::optional<std::uint32_t> byteRate;
    std::optional<std::uint32_t> dataSize;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = ReadUint32(bytes, at + 4);
        if (HasTag(bytes, at, "fmt ") && size >= 16 && at + 8 + 16 <= bytes.size()) {
            byteRate = ReadUint32(bytes, at + 8 + 8);
        } else if (HasTag(bytes, at, "data")) {
            dataSize = size;
            break;
        }
        at += 8 + static_cast<std::size_t>(size) + (size & 1u);
    }
    if (!byteRate || !dataSize || *byteRate == 0) {
        return std::nullopt;
    }
    return static_cast<double>(*dataSize) / *byteRate;
}

// Ogg pages start with "OggS" and a 27-byte header whose last byte counts the segments; the
// segment table that follows gives the body's length. A page's granule position (offset 6) counts
// the samples per channel decoded by its end, all ones on a page where no packet ends; the last
// page's is the length of the sound. The first page's body is the Vorbis identification header:
// packet type 1, "vorbis", version, channels, then the sample rate.
std::optional<double> OggVorbisDuration(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t PageHeader = 27;
    constexpr std::uint64_t NoGranule = ~std::uint64_t{0};
    std::uint32_t sampleRate = 0;
    std::uint64_t samples = NoGranule;
    for (std::size_t at = 0; at < bytes.size();) {
        if (at + PageHeader > bytes.size() || !HasTag(bytes, at, "OggS")) {
            return std::nullopt;
        }
        const std::size_t segments = bytes[at + 26];
        const std::size_t body = at + PageHeader + segments;
        if (body > bytes.size()) {
            return std::nullopt;
        }
        std::size_t bodySize = 0;
        for (std::size_t segment = 0; segment < segments; ++segment) {
            bodySize += bytes[at + PageHeader + segment];
        }
        if (body + bodySize > bytes.size()) {
            return std::nullopt;
        }
        if (at == 0) {
            if (bodySize < 16 || bytes[body] != 1 || !HasTag(bytes, body + 1, "vorbis")) {
                return std::nullopt;
            }
            sampleRate = ReadUint32(bytes, body + 12);
        }
        if (std::uint64_t granule = ReadUint64(bytes, at + 6); granule != NoGranule) {
            samples = granule;
        }
        at = body + bodySize;
    }
    if (sampleRate == 0 || samples == NoGranule) {
        return std::nullopt;
    }
    return static_cast<double>(samples) / sampleRate;
}

} // namespace

std::optional<double> AudioFile::Duration(std::span<const std::uint8_t> bytes) {
    if (HasTag(bytes, 0, "RIFF") && HasTag(bytes, 8, "WAVE")) {
        return WaveDuration(bytes);
    }
    if (HasTag(bytes, 0, "OggS")) {
        return OggVorbisDuration(bytes);
    }
    return std::nullopt;
}

std::vector<std::uint8_t> AudioFile::EncodeWave(std::span<const std::int16_t> samples, int sampleRate) {
    constexpr std::uint32_t BytesPerSample = 2;
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * BytesPerSample);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataSize);
    AppendTag(out, "RIFF");
    AppendUint(out, 36 + dataSize, 4);
    AppendTag(out, "WAVE");
    AppendTag(out, "fmt ");
    AppendUint(out, 16, 4);
    AppendUint(out, 1, 2); // PCM
    AppendUint(out, 1, 2); // mono
    AppendUint(out, static_cast<std::uint32_t>(sampleRate), 4);
    AppendUint(out, static_cast<std::uint32_t>(sampleRate) * BytesPerSample, 4);
    AppendUint(out, BytesPerSample, 2);
    AppendUint(out, 16, 2);
    AppendTag(out, "data");
    AppendUint(out, dataSize, 4);
    for (std::int16_t sample : samples) {
        AppendUint(out, static_cast<std::uint16_t>(sample), 2);
    }
    return out;
}

} // namespace roomfall
