/*
 * Keeps audio clips in a map by name, filled first from a folder and later by the synthesiser.
 * Read scans the folder for both the constructor, which throws the issues it collected, and Check,
 * which fills a throwaway map and returns them. Get adds a clip it does not find, so it is not
 * const.
 */
#include "audio/AudioClipLibrary.h"

#include "audio/AudioFile.h"
#include "audio/AudioSynthesizer.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace roomfall {
namespace {

// The .wav and .ogg files of a folder in file-name order; none when the folder does not exist.
std::vector<std::filesystem::path> SoundFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error_code overload a missing folder gives an empty list rather than an exception.
    if (!std::filesystem::is_directory(folder, error)) {
        return files;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::filesystem::path& file = entry.path();
        if (entry.is_regular_file() && (file.extension() == ".wav" || file.extension() == ".ogg")) {
            files.push_back(file);
        }
    }
    // The order of directory iteration is unspecified; sorting makes the order of the issues
    // repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

AudioClipLibrary::AudioClipLibrary(const std::filesystem::path& folder) {
    std::vector<ContentIssue> issues = Read(folder, _clips);
    if (!issues.empty()) {
        throw ContentError(std::move(issues));
    }
}

std::vector<ContentIssue> AudioClipLibrary::Check(const std::filesystem::path& folder) {
    std::map<std::string, AudioClip, std::less<>> clips;
    return Read(folder, clips);
}

std::vector<ContentIssue> AudioClipLibrary::Read(const std::filesystem::path& folder,
                                                 std::map<std::string, AudioClip, std::less<>>& clips) {
    std::vector<ContentIssue> issues;
    for (const std::filesystem::path& file : SoundFiles(folder)) {
        std::ifstream stream(file, std::ios::binary);
        if (!stream) {
            issues.push_back({file.string(), "", "cannot open the file"});
            // A bad file is noted and skipped, so that one pass reports every faulty file.
            continue;
        }
        AudioClip clip;
        clip.Name = file.stem().string();
        clip.FileBytes.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
        std::optional<double> duration = AudioFile::Duration(clip.FileBytes);
        if (!duration) {
            issues.push_back({file.string(), "", "not a WAV or Ogg Vorbis file"});
            continue;
        }
        clip.Duration = *duration;
        // The name is copied out first, because the clip that holds it is moved in the same call.
        std::string name = clip.Name;
        // insert_or_assign replaces an Ogg clip already stored, and emplace leaves an existing WAV
        // clip alone, so the WAV wins whichever of the two is read first.
        if (file.extension() == ".wav") {
            clips.insert_or_assign(std::move(name), std::move(clip));
        } else {
            clips.emplace(std::move(name), std::move(clip));
        }
    }
    return issues;
}

const AudioClip& AudioClipLibrary::Get(std::string_view name) {
    if (auto found = _clips.find(name); found != _clips.end()) {
        return found->second;
    }
    // A std::map never moves its elements, so references handed out earlier stay valid when a clip
    // is added here.
    return _clips.emplace(std::string(name), AudioSynthesizer::Synthesize(name)).first->second;
}

bool AudioClipLibrary::HasFile(std::string_view name) const {
    auto found = _clips.find(name);
    return found != _clips.end() && !found->second.FileBytes.empty();
}

} // namespace roomfall
