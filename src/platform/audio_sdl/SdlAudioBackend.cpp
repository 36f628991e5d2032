#include "audio_sdl/SdlAudioBackend.h"

#include "audio/AudioClip.h"
#include "audio/AudioFile.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace roomfall {
namespace {

constexpr int DeviceRate = 44100;
constexpr int DeviceChannels = 2;
constexpr int BufferFrames = 1024;
// A voice id carries its channel in the low byte and a serial number above it, so a channel
// given to a new sound no longer answers for the old one.
constexpr int ChannelBits = 8;
static_assert(SdlAudioBackend::Channels <= (1 << ChannelBits));

int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        _openError = SDL_GetError();
        return;
    }
    _subsystemStarted = true;
    // SDL settles on the first driver that starts, and ALSA starts on any Linux machine. Opening it
    // with no sound card fills standard error with the library's complaints, so a driver that lists
    // no output device is not opened at all. A driver that cannot list its devices answers -1.
    if (SDL_GetNumAudioDevices(0) == 0) {
        _openError =
            std::string("no sound device (the ") + SDL_GetCurrentAudioDriver() + " driver lists none)";
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(DeviceRate, MIX_DEFAULT_FORMAT, DeviceChannels, BufferFrames) != 0) {
        _openError = Mix_GetError();
        return;
    }
    _open = true;
    Mix_AllocateChannels(Channels);
    _channelVoices.assign(Channels, NoVoice);
    _channelKinds.assign(Channels, AudioChannel::Game);
}

SdlAudioBackend::~SdlAudioBackend() {
    if (_open) {
        Mix_HaltChannel(-1);
        _chunks.clear();
        Mix_CloseAudio();
    }
    if (_subsystemStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float volume, bool loop, AudioChannel kind) {
    if (!_open) {
        return _silent.Play(clip, volume, loop, kind);
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) {
        return NoVoice;
    }
    // A channel seen free stays free: only this thread starts sounds. Choosing it here lets the
    // volume be set before the first sample plays.
    for (int channel = 0; channel < Channels; ++channel) {
        if (Mix_Playing(channel)) {
            continue;
        }
        Mix_Volume(channel, MixVolume(volume));
        if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
            return NoVoice;
        }
        const VoiceId voice = (++_lastSerial << ChannelBits) | static_cast<VoiceId>(channel);
        _channelVoices[static_cast<std::size_t>(channel)] = voice;
        _channelKinds[static_cast<std::size_t>(channel)] = kind;
        if (PausedFlag(kind)) {
            Mix_Pause(channel);
        }
        return voice;
    }
    return NoVoice;
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (!_open) {
        _silent.Stop(voice);
    } else if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_HaltChannel(channel);
    }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    if (!_open) {
        _silent.SetVolume(voice, volume);
    } else if (int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixVolume(volume));
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    return _open ? ChannelOf(voice) >= 0 : _silent.IsPlaying(voice);
}

void SdlAudioBackend::Pause(AudioChannel kind) {
    if (_open) {
        SetMixerPaused(kind, true);
    } else {
        _silent.Pause(kind);
    }
}

void SdlAudioBackend::Resume(AudioChannel kind) {
    if (_open) {
        SetMixerPaused(kind, false);
    } else {
        _silent.Resume(kind);
    }
}

void SdlAudioBackend::SetMixerPaused(AudioChannel kind, bool paused) {
    PausedFlag(kind) = paused;
    for (int channel = 0; channel < Channels; ++channel) {
        if (_channelKinds[static_cast<std::size_t>(channel)] != kind || !Mix_Playing(channel)) {
            continue;
        }
        if (paused) {
            Mix_Pause(channel);
        } else {
            Mix_Resume(channel);
        }
    }
}

void SdlAudioBackend::Advance(double seconds) {
    if (!_open) {
        _silent.Advance(seconds);
    }
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    if (auto found = _chunks.find(clip.Name); found != _chunks.end()) {
        return found->second.get();
    }
    std::vector<std::uint8_t> wave;
    if (!clip.Samples.empty()) {
        wave = AudioFile::EncodeWave(clip.Samples, clip.SampleRate);
    }
    const std::vector<std::uint8_t>& file = clip.Samples.empty() ? clip.FileBytes : wave;
    Mix_Chunk* chunk = nullptr;
    if (!file.empty()) {
        // Closed here rather than by the mixer, which leaves it open when it cannot read the file.
        SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
        chunk = Mix_LoadWAV_RW(source, 0);
        SDL_RWclose(source);
    }
    _chunks.emplace(clip.Name, Chunk(chunk));
    return chunk;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    const auto channel = static_cast<int>(voice & ((VoiceId{1} << ChannelBits) - 1));
    if (voice == NoVoice || channel >= Channels ||
        _channelVoices[static_cast<std::size_t>(channel)] != voice || !Mix_Playing(channel)) {
        return -1;
    }
    return channel;
}

} // namespace roomfall
