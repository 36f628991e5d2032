#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>

namespace roomfall {

class AudioSource;
class GameObject;
class PlayerController;
class TypeBuilder;

// A door between two pieces of the chain, with one leaf that sinks into the
// floor. It opens while the player is near and closes when the player walks away; once the
// player has passed it to its forward side it finishes for good: it shuts behind the player,
// turns its lights off, turns the camera's offset by its own rotation and, when so flagged, lets
// the player into the room built last. A locked door does nothing until it is unlocked.
//
// The leaves move in small steps of repeating timed calls ("DoorOpen", "DoorClose"); each start
// cancels the opposite motion, so the leaves ease from wherever they are.
class DoorDefault : public Behaviour {
public:
    // The player opens the door from closer than this.
    static constexpr float OpenDistance = 3.0f;
    // The player has passed the door once on its forward side and farther than this.
    static constexpr float PassDistance = 0.5f;
    // How far the single leaf sinks.
    static constexpr float SinkDepth = 2.2f;
    static constexpr float StepPeriod = 0.01f;
    // The share of the remaining way each motion step covers.
    static constexpr float OpenShare = 0.1f;
    static constexpr float CloseShare = 0.3f;
    // The camera's field of view in a room.
    static constexpr float RoomFieldOfView = 83.0f;

    static void Describe(TypeBuilder& type);

    // Locks or unlocks the door; the "on" light shows exactly while it is unlocked, the "off"
    // light exactly while it is locked.
    void LockState(bool locked);

    virtual void StartDoorOpen();
    virtual void StartDoorClose();
    // The player has passed: shut behind them for good.
    virtual void DoorDone();
    // One step of the leaves toward open, and toward closed.
    virtual void DoorOpen();
    virtual void DoorClose();

    bool IsLocked() const { return _isLock; }
    // Whether the door is opening or open.
    bool IsDoorOpen() const { return _isDoorOpen; }

protected:
    void OnCreate() override;
    // Takes the leaf and its closed place, and finds the player.
    void OnStart() override;
    // Opens, closes or finishes the door by where the player stands.
    void OnTick() override;

    // Whether the player, `distance` from the door, stands on its forward side and farther than
    // the pass distance.
    bool IsPassed(glm::vec3 toPlayer, float distance) const;
    // Stops and replays the door's sound, if it has one.
    void PlaySound();
    // Starts the repeating motion step `method` and cancels `opposite`.
    void StartMotion(const char* method, const char* opposite);
    // Moves the leaf's local position `share` of the way to `target`.
    static void StepToward(GameObject* leaf, glm::vec3 target, float share);

    Ref<GameObject> _ledOn;
    Ref<GameObject> _ledOff;
    bool _isActivateRoom = false;
    bool _isForkRoom = false;
    Ref<AudioSource> _audio;
    Ref<PlayerController> _player;

private:
    // The leaf that sinks into the floor to open the way.
    Ref<GameObject> _door;
    glm::vec3 _positionDefault{0.0f};
    glm::vec3 _positionOpen{0.0f};
    bool _isDoorOpen = false;
    bool _isLock = false;
};

} // namespace roomfall
