#pragma once

#include "autoplay/DragMapping.h"
#include "autoplay/EnemyKiting.h"
#include "autoplay/HazardAvoidance.h"
#include "autoplay/HealSeeking.h"
#include "autoplay/LevelGoals.h"
#include "autoplay/LineOfFireDodge.h"
#include "autoplay/MarkerDodge.h"
#include "autoplay/MenuShopper.h"
#include "autoplay/PointerDriver.h"
#include "autoplay/RouteFollower.h"
#include "platform/input/InputEvent.h"
#include "platform/random/Random.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace roomfall {

class NavigationWorld;
class PlayerController;
class Scene;
class UpgradesController;

// Plays the game as a person would, through the same input as a finger: every frame it reads the
// scene as it stands before the frame and answers with pointer events (down, move, up in the
// game's screen pixels), nothing else; it presses a control by tapping it where the screen shows
// it. In the menu it shops, then taps "Start"; on the end screen, once it has read the results, "BackToMenu";
// in an open shop panel it buys an upgrade offer it can pay for, one at a time, and then closes the panel;
// while an upgrade offer is open it taps one of its cards once they are all in place: the first of its
// upgrade policy the offer holds, else one drawn at random; in the level it walks the character
// along the navigation mesh to the goal LevelGoals names, stands still where standing is wanted
// (in a door's stand-here box) and keeps its distance from enemies while the gun fires by itself,
// stepping out of the rings where boss missiles are about to land. It walks past hazards
// (HazardAvoidance) and, hurt, heals on a heal area on its way (HealSeeking).
// Its random choices come from its own generator, so the same seed plays the same run.
class Autopilot {
public:
    // A control still shown this many frames after its press is pressed again.
    static constexpr int PressRepeatFrames = 40;
    // The end screen's results are read this many frames before it is tapped away.
    static constexpr int EndScreenReadFrames = 60;
    // Drags of these lengths walk at full and at half speed.
    static constexpr float FullDrag = DragLengthForStrength(1.0f);
    static constexpr float HalfDrag = DragLengthForStrength(0.5f);
    // Nearer than this to the goal the walk slows to half speed.
    static constexpr float SlowDistance = 1.5f;
    // A Walk goal, and a Hold goal, nearer than these counts as reached.
    static constexpr float WalkArriveDistance = 0.3f;
    static constexpr float HoldArriveDistance = 0.6f;
    // A Hold goal off the mesh is waited at beside it, on the mesh within this distance.
    static constexpr float HoldSearchDistance = 2.0f;
    // Enemies farther than this play no part.
    static constexpr float EngageDistance = 16.0f;
    // Enemies farther than the gun's range and this are walked to along the mesh.
    static constexpr float ApproachMargin = 1.5f;
    // Standing in a box this far in from its sides.
    static constexpr float BoxMargin = 0.35f;
    // A walk that gets no farther than StuckDistance in StuckFrames frames tries a drawn direction
    // for UnstickFrames frames.
    static constexpr int StuckFrames = 30;
    static constexpr float StuckDistance = 0.15f;
    static constexpr int UnstickFrames = 20;

    // `upgradePolicy`: record names of the upgrade cards to take first, most wanted first.
    // `shopPolicy`: what it buys in the menu between levels before it presses "Start".
    explicit Autopilot(std::uint64_t seed, std::vector<std::string> upgradePolicy = {},
                       ShopPolicy shopPolicy = ShopPolicy::All);

    // Appends this frame's input to `events` (their times left at 0).
    void Act(Scene& scene, std::vector<InputEvent>& events);

private:
    // Taps the control where the screen shows it, unless it was tapped lately.
    void Press(const Scene& scene, const std::string& control, std::vector<InputEvent>& events);
    // Taps the card chosen once per offer, when every card can be tapped.
    void ChooseUpgrade(const Scene& scene, const UpgradesController& upgrades,
                       std::vector<InputEvent>& events);
    // With the shop panel open: buys one more upgrade offer when the cash covers it, else closes
    // the panel.
    void UseShop(const Scene& scene, std::vector<InputEvent>& events);
    void Play(const Scene& scene, const PlayerController& player, std::vector<InputEvent>& events);
    // Among enemies: walks up to the nearest when it is out of reach, else kites, stepping out of the
    // lines of fire.
    void Fight(const Scene& scene, const PlayerController& player, glm::vec3 position,
               const AutopilotGoal& goal, std::vector<InputEvent>& events);
    // No enemy about: stands, beside the held point when the goal holds one.
    void WaitAtGoal(const Scene& scene, glm::vec3 position, const AutopilotGoal& goal,
                    std::vector<InputEvent>& events);
    // Drags toward `point` along the mesh.
    void WalkTo(const Scene& scene, glm::vec3 position, glm::vec3 point, std::vector<InputEvent>& events);
    // Drags along a ground direction, `length` pixels, unless a stuck walk is being freed.
    void Walk(const Scene& scene, glm::vec3 position, glm::vec3 direction, float length,
              std::vector<InputEvent>& events);
    void Stand(std::vector<InputEvent>& events);
    void CollectEnemies(const Scene& scene, const PlayerController& player, glm::vec3 position);
    void CollectShots(const Scene& scene);

    Random _random;
    std::vector<std::string> _upgradePolicy;
    PointerDriver _pointer;
    RouteFollower _route;
    LevelGoals _goals;
    MenuShopper _shopper;
    EnemyKiting _kiting;
    MarkerDodge _markerDodge;
    LineOfFireDodge _lineOfFire;
    HazardAvoidance _hazards;
    HealSeeking _healing;
    // The character's walking speed and body radius, as of this frame.
    float _walkSpeed = 0.0f;
    float _bodyRadius = 0.0f;
    std::vector<EnemySighting> _enemies;
    std::vector<ShotSighting> _shots;
    std::vector<std::string> _shotNames;
    std::string _pressed;
    // The card chosen in the open offer; empty while none is open.
    std::string _upgradeChoice;
    int _framesSincePress = 0;
    // Frames the end screen has been shown so far.
    int _endScreenFrames = 0;
    glm::vec3 _stuckFrom{0.0f};
    int _walkFrames = 0;
    int _unstickFramesLeft = 0;
    glm::vec3 _unstickDirection{0.0f};
};

} // namespace roomfall
