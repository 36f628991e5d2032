/*
 * Plays the level's sounds by watching other objects rather than being told, except for the
 * fight's sounds, which arrive through PlayFight. OnCreate builds the fight, chime and sting cues,
 * and OnStart finds the level manager and the upgrades and starts the music. OnTick then compares
 * their state with that of the last tick and plays a cue on a change.
 */
#include "flow/GameSounds.h"

#include "flow/LevelManager.h"
#include "platform/audio/GlobalAudio.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "progression/UpgradesController.h"
#include "vocabulary/SavedProgress.h"

#include <algorithm>

namespace roomfall {
namespace {

// The least gap in seconds, then the voices at once: 0.05 lets a cue start at most 20 times a
// second.
constexpr AudioCue::Limits FightLimits{0.05, 3};
// A hurt sounds once for a burst of damage (a hazard's ticks, a blast and its shots together).
constexpr AudioCue::Limits HurtLimits{0.15, 1};
constexpr AudioCue::Limits StingLimits{0.5, 1};
// No least gap, so OnTick's retries are not held back; one voice keeps the loop from doubling.
constexpr AudioCue::Limits MusicLimits{0.0, 1};

} // namespace

void GameSounds::Describe(TypeBuilder& type) {
    type.Field("_enemyHit", &GameSounds::_enemyHit)
        .Field("_enemyBlow", &GameSounds::_enemyBlow)
        .Field("_playerHurt", &GameSounds::_playerHurt)
        .Field("_levelUp", &GameSounds::_levelUp)
        .Field("_win", &GameSounds::_win)
        .Field("_loss", &GameSounds::_loss)
        .Field("_music", &GameSounds::_music)
        .Field("_musicVolume", &GameSounds::_musicVolume)
        .Within(0, 1);
}

void GameSounds::PlayFight(GameSound sound) {
    // The value is the index, so the order of `_fight` in OnCreate must follow GameSound.
    PlayCue(_fight[static_cast<std::size_t>(sound)]);
}

std::string GameSounds::MusicClip() const {
    // A counter still at 0 counts as level 1.
    return _music + std::to_string(std::max(GetScene().Services().Store.GetInt(TotalLevelKey), 1));
}

void GameSounds::OnCreate() {
    GlobalAudio& audio = GetScene().Services().Audio;
    _fight = {AudioCue(audio, _enemyHit, 0.3f, FightLimits, AudioChannel::Game),
              AudioCue(audio, _enemyBlow, 0.45f, FightLimits, AudioChannel::Game),
              AudioCue(audio, _playerHurt, 0.5f, HurtLimits, AudioChannel::Game)};
    _levelUpCue = AudioCue(audio, _levelUp, 0.5f, StingLimits, AudioChannel::Interface);
    _winCue = AudioCue(audio, _win, 0.55f, StingLimits, AudioChannel::Interface);
    _lossCue = AudioCue(audio, _loss, 0.55f, StingLimits, AudioChannel::Interface);
}

void GameSounds::OnStart() {
    _levelManager = GetScene().FindObjectOfType<LevelManager>(true);
    _upgrades = GetScene().FindObjectOfType<UpgradesController>(true);
    // Built here and not in OnCreate, because LevelManager::OnCreate may still write the level
    // counter that MusicClip reads.
    _musicCue = AudioCue(GetScene().Services().Audio, MusicClip(), _musicVolume, MusicLimits,
                         AudioChannel::Interface, true);
    PlayCue(_musicCue);
}

void GameSounds::OnTick() {
    if (const UpgradesController* upgrades = _upgrades.Get()) {
        const bool open = upgrades->IsOpen();
        // Only the change from closed to open chimes, not each tick the offer stays open.
        if (open && !_offerWasOpen) {
            PlayCue(_levelUpCue);
        }
        _offerWasOpen = open;
    }
    if (const LevelManager* levelManager = _levelManager.Get()) {
        const GameState state = levelManager->GetState();
        if (state != _lastState && (state == GameState::Win || state == GameState::Lose)) {
            // Set before the check at the end of this tick, which would otherwise start the
            // stopped music again.
            _musicOver = true;
            _musicCue.Stop();
            PlayCue(state == GameState::Win ? _winCue : _lossCue);
        }
        _lastState = state;
    }
    if (!_musicOver && !_musicCue.IsPlaying()) {
        PlayCue(_musicCue);
    }
}

void GameSounds::OnDestroy() {
    _musicCue.Stop();
}

void GameSounds::PlayCue(AudioCue& cue) {
    // Real time, because an offer sets the time scale to 0 while its chime plays.
    cue.Play(GetScene().GetTime().RealNow());
}

} // namespace roomfall
