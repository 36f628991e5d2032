#pragma once

#include "app/ClearedRoomsTally.h"
#include "app/HazardTally.h"
#include "level/LevelBar.h"
#include "level/LevelController.h"
#include "platform/scene/Ref.h"
#include "progression/PickableController.h"
#include "vocabulary/GameState.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace roomfall {

class PlayerController;
class Scene;

// Follows the levels of a run from outside the game, one look after every frame: when each level
// starts, the health the player loses in it, and how it ends, with the rooms entered and the HUD
// row's blocks, the experience bar and the upgrades taken as its end screen finds them. A level begins when
// its run starts (at once on the first level, else by the menu's start control) and ends when its end screen
// is up, before the end screen's button can reload the scene; the next scene load begins the watch afresh.
//
// A level left from the pause panel ends with the scene load that follows: the pause holds the game
// still, so every look while paused takes the level's stock, and the last of them stands as the
// level's end.
//
// The player's damage is read as the drops of its health between two looks: it is what the health
// bar loses, after the player's damage reduction, and it needs nothing of the game's rules. Health
// below 0 counts as 0, so a killing blow counts only the health that was left.
class LevelTracker {
public:
    struct TimeScaleChange {
        double Seconds = 0.0;
        float Scale = 1.0f;
        bool OfferOpen = false;
    };

    struct Level {
        // "TotalLevel" as the level was played.
        int Number = 0;
        // Win or Lose; none for a level the run stopped in before its end or that was left.
        std::optional<GameState> Result;
        // Left from the pause panel: its figures are those of the last look before it was left.
        bool Left = false;
        // Simulated seconds from the level's start to its end screen, or to the run's last frame.
        double Seconds = 0.0;
        // The rooms entered, counted by their kind's title.
        std::map<std::string, int> Rooms;
        float DamageTaken = 0.0f;
        // The damage taken by the kind's title of the room entered last: from entering a room until
        // entering the next one. Damage before the first room counts in DamageTaken only.
        std::map<std::string, float> RoomDamage;
        // What dealt the killing blow of a lost level (see PlayerController::KilledBy); else empty.
        std::string Cause;
        // The HUD row's blocks in chain order; empty in a scene without a level chain.
        std::vector<LevelBar::BlockState> Chain;
        // The store's cash and bio at the level's end.
        float Cash = 0.0f;
        float Bio = 0.0f;
        // The store's cash and bio as the level started: after the menu's shopping.
        float StartCash = 0.0f;
        float StartBio = 0.0f;
        // The level's pickups, created and collected, by kind; empty in a scene without a spawner.
        std::map<PIckableType, PickableController::Tally> Pickups;
        // The experience bar's level-ups and its experience toward the next one.
        int XPLevel = 0;
        float XPValue = 0.0f;
        // The record name of each upgrade taken, in the order taken.
        std::vector<std::string> Upgrades;
        // Each change of the time scale seen between two looks, and the scale at the level's start:
        // when (simulated seconds into the level), the new scale, and whether an upgrade offer was
        // open then. An offer shows as a 0 while it is open and the scale it found after it.
        std::vector<TimeScaleChange> TimeScale;
        // The hits hazards dealt, by hazard kind.
        std::map<std::string, HazardTally::Hits> Hazards;
    };

    // Looks at the scene after `frames` frames of the run: call once before the first frame and
    // after every frame.
    void Observe(const Scene& scene, std::uint64_t frames);

    // Every level begun, in order. A level still going on is taken as it stands in `scene` (the
    // scene last looked at), without a result.
    std::vector<Level> Levels(const Scene& scene) const;
    // The levels whose end screen has come up.
    int EndedCount() const { return _ended; }
    // Whether a level has ended lost.
    bool Lost() const { return _lost; }
    // The fight of the rooms the current scene load's level has cleared away.
    const ClearedRoomsTally& ClearedRooms() const { return _cleared; }

    // The rooms the player has entered among those built, by title: a room is built before it is
    // entered, and one of every two places entered is a room.
    static std::map<std::string, int> RoomsEntered(const std::vector<LevelController::BuiltRoom>& built,
                                                   int placesEntered);
    // The kind's title of the room entered last, or null before the first room.
    static const std::string* LastRoomEntered(const std::vector<LevelController::BuiltRoom>& built,
                                              int placesEntered);

private:
    // A scene load ends the level that was open and looks up the player and the level chain anew.
    void BeginLoad(const Scene& scene);
    // The level has left the menu: it is added with the store's counters and cash and bio as it
    // starts. A start control pressed before a frame starts the level with that frame; a scene that
    // comes up started has started with its load, at the end of the last frame.
    void BeginLevel(const Scene& scene, GameState state, std::uint64_t startFrames);
    // Adds each drop of the player's health since the last look to the open level.
    void NoteHealth();
    // The level's end screen is up: its result, stock and the cause of a loss.
    void EndLevel(const Scene& scene, GameState state, std::uint64_t frames);
    // Adds the scene's time scale to the level's changes when it differs from the last look's.
    void NoteTimeScale(Level& level, const Scene& scene, std::uint64_t frames);
    // Adds a drop of the player's health to the level, and to the kind of the room entered last.
    void AddDamage(Level& level, float damage) const;
    // Fills the level's rooms and blocks from the scene's level chain, and its seconds up to `frames`.
    void TakeStock(Level& level, const Scene& scene, std::uint64_t frames) const;

    std::vector<Level> _levels;
    // The scene load looked at last, whether its level has begun and is still open, and the frame
    // count of the last look.
    std::optional<std::uint64_t> _load;
    bool _begun = false;
    bool _open = false;
    // The open level's stock was taken at the last look, which found the game paused.
    bool _stockWhilePaused = false;
    std::uint64_t _startFrames = 0;
    std::uint64_t _lastFrames = 0;
    Ref<PlayerController> _player;
    Ref<LevelController> _chain;
    HazardTally _hazards;
    ClearedRoomsTally _cleared;
    // The player's health at the last look, when the scene has a player.
    std::optional<float> _health;
    // The time scale at the last look within the open level.
    std::optional<float> _timeScale;
    int _ended = 0;
    bool _lost = false;
};

} // namespace roomfall
