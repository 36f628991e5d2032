#pragma once

#include "platform/scene/Ref.h"

#include <glm/vec3.hpp>
#include <vector>

namespace roomfall {

class BoxCollider;
class LevelController;
class Random;
class RoomController;
class RoomFork;
class Shop;
class RoomUnlockDoor;
class Scene;

// What the autopilot is after in the level right now.
struct AutopilotGoal {
    enum class Kind {
        // Nothing to walk to: stand, and fight whatever comes.
        Wait,
        // Walk to the point.
        Walk,
        // Walk into the box and stand there.
        Stand,
        // The room's task goes on: fight, and otherwise wait near the point.
        Hold,
    };

    Kind Type = Kind::Wait;
    glm::vec3 Point{0.0f};
    // Stand only: the box to stand in.
    const BoxCollider* Box = nullptr;
};

// Reads the level as a player reads the screen and names the next goal along the chain. In a
// fork (the level's place count is odd there): the finish marker of the last fork; else the
// stand-here box of the door chosen for this fork (see ChosenOffer), one door per fork, drawn from
// the autopilot's own generator among equals and kept; once chosen, waiting until the door
// opens, then through it. In a room: while its exit door is locked, holding in its middle (or, in
// a danger room, which coming near the exit finishes, walking to the exit); once unlocked, to the
// room's shop zone if it has one, the cash covers an upgrade offer there and its panel has not
// opened yet, then through the exit door into the next fork.
class LevelGoals {
public:
    // How far past a door the walk through it heads: beyond the distance at which it counts as
    // passed.
    static constexpr float ThroughDistance = 2.0f;
    // A room with its exit locked is held this share of the way from its entrance (its root) to
    // its exit: in its middle, with open ground all round to circle in, away from the tunnel
    // mouth behind and the locked exit ahead, where a character backing off gets pinned.
    static constexpr float HoldShare = 0.5f;
    // Below this share of its health the player picks a room to recover in over a fight.
    static constexpr float ShelterShare = 0.5f;
    // Below this share it passes a boss door by: a boss fight costs much of the health bar.
    static constexpr float BossShare = 0.7f;

    explicit LevelGoals(Random& random) : _random(random) {}

    AutopilotGoal Next(const Scene& scene, glm::vec3 player);

private:
    AutopilotGoal InFork(const Scene& scene, const LevelController& level, glm::vec3 player);
    AutopilotGoal InRoom(const Scene& scene, const LevelController& level);
    // The room's shop zone while it is worth a visit: the room has one, its panel has not opened
    // yet, and the cash covers one more upgrade offer there.
    static const Shop* ShopToVisit(const Scene& scene, const RoomController& room);
    // The chosen door of the fork whose doors still offer a choice, nearest to the player,
    // drawing the choice on the first look at that fork; nullptr when no door offers one.
    RoomUnlockDoor* ChooseDoor(const Scene& scene, const LevelController& level, glm::vec3 player);
    // The choice among the fork's offers, as a player out to win the level makes it from the
    // doors' signs: the boss room the first time the level offers one (its drops are the
    // richest), unless hurt below BossShare of its health; hurt below ShelterShare of its health, a room that heals if one is offered, else
    // one without enemies; otherwise the fight of the lowest rank, for the cash and experience the
    // later levels need, and a room without enemies only when no fight is offered. Equal ones
    // drawn.
    RoomUnlockDoor* ChosenOffer(const Scene& scene, const LevelController& level, const RoomFork& fork);

    Random& _random;
    // The level whose boss room has been chosen: a second boss door in it is passed by.
    Ref<LevelController> _bossLevel;
    Ref<RoomFork> _fork;
    Ref<RoomUnlockDoor> _choice;
    std::vector<RoomUnlockDoor*> _offers;
};

// Whether the point stands inside the box as the box lies on its object (centred there, turned
// with it, its size halved each way), `margin` in from its sides; heights are not compared.
bool InsideBox(const BoxCollider& box, glm::vec3 point, float margin);

} // namespace roomfall
