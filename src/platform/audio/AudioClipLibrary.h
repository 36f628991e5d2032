#pragma once

#include "audio/AudioClip.h"
#include "content/ContentError.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace roomfall {

// Every clip the game plays, by name. The sound files of a folder (NAME.wav or NAME.ogg; the WAV
// file wins when both exist) are read when the library is made; any other name is synthesised
// from the name the first time it is asked for and kept. Clips stay where they are for the
// library's lifetime.
class AudioClipLibrary {
public:
    // No files: every clip is synthesised.
    AudioClipLibrary() = default;
    // Throws ContentError naming each sound file of the folder that cannot be read or is neither
    // a WAV nor an Ogg Vorbis file. A folder that does not exist holds no files.
    explicit AudioClipLibrary(const std::filesystem::path& folder);

    // Every fault of the folder's sound files, for checking content without running the game.
    static std::vector<ContentIssue> Check(const std::filesystem::path& folder);

    const AudioClip& Get(std::string_view name);
    bool HasFile(std::string_view name) const;

private:
    static std::vector<ContentIssue> Read(const std::filesystem::path& folder,
                                          std::map<std::string, AudioClip, std::less<>>& clips);

    std::map<std::string, AudioClip, std::less<>> _clips;
};

} // namespace roomfall
