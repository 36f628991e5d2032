#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "vocabulary/SceneContract.h"

#include <cstdint>
#include <vector>

namespace roomfall {

class BoxCollider;
class Collider;
class GameObject;
struct ColliderShape;
class PlayerController;
class RoomController;
class TypeBuilder;

// A hazard of a danger room: something that moves (the variants say how) and carries damage
// boxes that hurt whatever of `_mask` they overlap, the player, at most once per interval each.
// Damage and speed grow with the rank of the room the hazard stands in; a hazard may only be
// placed from `_minRank` on.
//
// The hazard sets itself up on its first active frame, when its room is shown, and hurts from
// then on, whether or not the player has walked in. Every box starts ready, so a box hits the
// moment it first meets the player; after a hit it waits `_damageInterval` seconds of scaled
// time, and a box that has waited longer is still ready only once.
class DangerController : public Behaviour {
public:
    // One damage box and the seconds since it last hit, held at the interval once reached.
    struct CollisionData {
        static void Describe(TypeBuilder& type);

        Ref<BoxCollider> Collision;
        float Interval = 0.0f;
    };

    static void Describe(TypeBuilder& type);

    int RankMin() const { return _minRank; }
    // Damage per hit and speed, as scaled by the rank once set up.
    float Damage() const { return _damage; }
    float Speed() const { return _speed; }
    bool IsReady() const { return _isReady; }
    std::uint32_t Mask() const { return static_cast<std::uint32_t>(_mask); }
    const std::vector<CollisionData>& Collisions() const { return _collisions; }
    // The hits this hazard's boxes have dealt, and their damage before the player's reduction.
    int Hits() const { return _hits; }
    float DamageDealt() const { return _damageDealt; }

    // Scales damage and speed by the room's rank and readies every box.
    virtual void Init();
    // Where the box will stand `seconds` from now if the hazard goes on moving as it moves now;
    // a plain hazard stands still. What a person watching the hazard can tell, for the autopilot.
    virtual ColliderShape ShapeAfter(const BoxCollider& box, float seconds) const;
    // The part whose turn carries the boxes round, for the turning hazards; nullptr otherwise.
    virtual const GameObject* TurningPart() const { return nullptr; }

protected:
    void OnStart() override;
    // Lets each ready box hit; the others wait out their interval.
    void OnTick() override;

    float _speed = 50.0f;

private:
    // Whether the box overlaps anything of the mask, as it stands in the world: its centre
    // offset carried through its object, its size times the object's world scale, turned with
    // the object.
    bool Overlaps(const BoxCollider& box);

    int _minRank = 2;
    // The player's layer unless the content says otherwise.
    int _mask = static_cast<int>(Layers::PlayerMask);
    float _damage = 20.0f;
    float _damageBoostRank = 0.1f;
    float _speedBoostRank = 0.05f;
    float _damageInterval = 1.0f;
    std::vector<CollisionData> _collisions;
    Ref<RoomController> _roomController;
    Ref<PlayerController> _playerController;
    bool _isReady = false;
    int _hits = 0;
    float _damageDealt = 0.0f;
    std::vector<Collider*> _found;
};

} // namespace roomfall
