#pragma once

#include "platform/audio/AudioCue.h"
#include "platform/scene/Ref.h"
#include "vocabulary/FightSounds.h"
#include "vocabulary/GameState.h"

#include <array>
#include <string>

namespace roomfall {

class LevelManager;
class TypeBuilder;
class UpgradesController;

// What the player hears of the level beyond the sounds objects make themselves: the fight's
// hits, blows and hurts (told through Play by the code where they happen), a chime when a
// level-up opens an upgrade offer, a sting when the level is won or lost, and a quiet music loop
// of the level's own from the moment the level loads until it ends. Each cue keeps to its limits
// (see AudioCue): hits at most every 50 ms with three voices, so a fast gun patters instead of
// roaring. The fight's sounds hold with the game's audio pause; the chime, the stings and the
// music are interface sounds, heard through an offer's or the end screen's pause; the mute
// silences all. It only listens: nothing of the game changes by what it plays.
class GameSounds final : public FightSounds {
public:
    static void Describe(TypeBuilder& type);

    // The music's clip: `_music` with the level's number after it ("MusicLevel3").
    std::string MusicClip() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    // Notices an offer opening and the level ending; starts the music again once the mute lets it.
    void OnTick() override;
    void OnDestroy() override;
    void PlayFight(GameSound sound) override;

private:
    void PlayCue(AudioCue& cue);

    std::string _enemyHit = "EnemyHit";
    std::string _enemyBlow = "EnemyBlowImpact";
    std::string _playerHurt = "PlayerHurt";
    std::string _levelUp = "LevelUpChime";
    std::string _win = "WinSting";
    std::string _loss = "LossSting";
    std::string _music = "MusicLevel";
    float _musicVolume = 0.35f;

    // By GameSound.
    std::array<AudioCue, 3> _fight;
    AudioCue _levelUpCue;
    AudioCue _winCue;
    AudioCue _lossCue;
    AudioCue _musicCue;
    Ref<LevelManager> _levelManager;
    Ref<UpgradesController> _upgrades;
    bool _offerWasOpen = false;
    GameState _lastState = GameState::Menu;
    // The level has ended: the music stays off.
    bool _musicOver = false;
};

} // namespace roomfall
