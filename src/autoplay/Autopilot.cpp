/*
 * Turns the scene into one frame of pointer input. Act deals with the menu, an open offer, the
 * shop panel and the end screen in that order, each returning before the character may move, and
 * leaves the rest to Play. Play picks a goal, lets healing replace it, puts escape from missile
 * markers first, and then walks, stands, fights or waits. Taps go out through Press, drags through
 * Walk and releases through Stand, which also clears the stuck-walk counters. The enemy and shot
 * lists are rebuilt before each use and carry nothing over between frames.
 */
#include "autoplay/Autopilot.h"

#include "autoplay/ControlTap.h"
#include "autoplay/DragMapping.h"
#include "enemies/Bot.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyBody.h"
#include "enemies/PartNames.h"
#include "flow/GameCanvas.h"
#include "flow/GameOver.h"
#include "flow/LevelManager.h"
#include "flow/Menu.h"
#include "platform/math/VectorMath.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerController.h"
#include "player/TargetSystem.h"
#include "progression/ShopCardUpgrade.h"
#include "progression/UpgradeCard.h"
#include "progression/UpgradesController.h"
#include "vocabulary/EnemyData.h"
#include "vocabulary/SavedProgress.h"
#include "vocabulary/UpgradeData.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <numbers>
#include <optional>

namespace roomfall {

namespace {

constexpr const char* StartControl = "Start";
constexpr const char* EndScreenControl = "BackToMenu";
constexpr const char* ShopCloseControl = "ShopClose";
// The shopper draws from a generator of its own, apart from the walk's.
constexpr std::uint64_t ShopperSeedSalt = 0x5bd1e995u;

// Arcing shots fly slowly and land where the character stood: a moving character is rarely hit.
constexpr float ArcingShotShare = 0.3f;
// The blast's damage counts as dealt over this many seconds.
constexpr float BlastSeconds = 0.5f;

// How far an exploding enemy's blast reaches, read off the size of its blast effect; the blast
// goes off wherever it dies, shot or not.
float BlastReach(const GameObject& body) {
    const GameObject* blast = body.FindChild(PartNames::Blast);
    // With no blast child the reach is 0, and Sighting then takes the larger of the attack range
    // and the character's radius.
    return blast ? blast->GetTransform().LossyScale().x * Bot::BlastRadiusFactor : 0.0f;
}

// `bodyRadius`: the character's own; a blast reaches it as soon as it touches its side.
EnemySighting Sighting(const Enemy& enemy, const GameObject& body, float bodyRadius) {
    const glm::vec3 at = body.GetTransform().Position();
    const EnemyData* data = enemy.Data();
    if (!data) {
        // An enemy without data still counts by its position, with no range and no threat.
        return {at, 0.0f, 0.0f};
    }
    if (data->Type == EnemyType::Explosion) {
        // One blast, as bad as a striker's blows for as long as it takes to walk out of reach.
        return {at, std::max(data->AttackRange, BlastReach(body) + bodyRadius), data->Damage / BlastSeconds,
                true};
    }
    // Threat is damage divided by AttackSpeed, floored at 0.1 so that zero cannot divide: damage
    // 10 at 2 gives 5, and an arcing shot cuts that to 1.5. An exploding enemy with the same
    // damage gets 10 / 0.5 = 20 above.
    float threat = data->Damage / std::max(data->AttackSpeed, 0.1f);
    if (data->ProjectileType == ProjectileType::Bezier) {
        threat *= ArcingShotShare;
    }
    return {at, data->AttackRange, threat};
}

} // namespace

// _random is declared ahead of _goals and _kiting and so is ready when they receive it; keep that
// member order.
Autopilot::Autopilot(std::uint64_t seed, std::vector<std::string> upgradePolicy, ShopPolicy shopPolicy)
    : _random(seed), _upgradePolicy(std::move(upgradePolicy)), _goals(_random),
      _shopper(seed ^ ShopperSeedSalt, shopPolicy), _kiting(_random) {
}

void Autopilot::Act(Scene& scene, std::vector<InputEvent>& events) {
    // Counted on every call, whatever the screen, because Press measures its repeat wait with it.
    ++_framesSincePress;
    const LevelManager* manager = scene.FindObjectOfType<LevelManager>();
    // A scene without a LevelManager is played as a running level.
    const GameState state = manager ? manager->GetState() : GameState::Game;
    if (state == GameState::Menu) {
        Stand(events);
        if (scene.FindObjectOfType<Menu>()) {
            const std::optional<std::string> purchase = _shopper.NextPress(scene);
            Press(scene, purchase ? *purchase : StartControl, events);
        }
        return;
    }
    // An open offer or shop panel holds the game still, and so the end screen too when the run
    // ended behind it: it is dealt with first, as a player would tap it away.
    if (const UpgradesController* upgrades = scene.FindObjectOfType<UpgradesController>();
        upgrades && upgrades->IsOpen()) {
        Stand(events);
        ChooseUpgrade(scene, *upgrades, events);
        return;
    }
    // Reached only with no offer open, so the next offer gets a fresh choice while an open one
    // keeps its card.
    _upgradeChoice.clear();
    if (const GameCanvas* canvas = scene.FindObjectOfType<GameCanvas>();
        canvas && canvas->Shop() && canvas->Shop()->ActiveSelf()) {
        Stand(events);
        UseShop(scene, events);
        return;
    }
    if (state == GameState::Win || state == GameState::Lose) {
        Stand(events);
        // The results are read before the screen is tapped away, as a person reads them.
        if (scene.FindObjectOfType<GameOver>() && ++_endScreenFrames > EndScreenReadFrames) {
            Press(scene, EndScreenControl, events);
        }
        return;
    }
    _endScreenFrames = 0;
    const PlayerController* player = scene.FindObjectOfType<PlayerController>();
    // Fight uses the target system without checking it, so a player lacking one must be stopped
    // here.
    if (!player || !player->IsActiveAndEnabled() || player->IsWait() || !player->GetTargetSystem()) {
        Stand(events);
        return;
    }
    Play(scene, *player, events);
}

void Autopilot::Press(const Scene& scene, const std::string& control, std::vector<InputEvent>& events) {
    // The wait holds for the same control only; a different one may be tapped on the very next
    // frame.
    if (_pressed == control && _framesSincePress < PressRepeatFrames) {
        return;
    }
    // A control that is not shown, or is covered where it is shown, is tried again later.
    const std::optional<glm::vec2> point = ControlTapPoint(scene, control);
    if (!point) {
        return;
    }
    _pointer.Tap(*point, events);
    // Recorded only once a tap has gone out, so a control with no tap point is tried again next
    // frame without waiting.
    _pressed = control;
    _framesSincePress = 0;
}

void Autopilot::ChooseUpgrade(const Scene& scene, const UpgradesController& upgrades,
                              std::vector<InputEvent>& events) {
    std::vector<const UpgradeCard*> cards;
    for (const Ref<UpgradeCard>& card : upgrades.OfferedCards()) {
        if (card && card->IsClickable()) {
            cards.push_back(card.Get());
        }
    }
    // Waits until the whole offer is ready: with three cards offered and two clickable, nothing is
    // chosen yet, so the policy is not applied to a partial offer.
    if (cards.empty() || cards.size() < upgrades.OfferedCards().size()) {
        return;
    }
    if (_upgradeChoice.empty()) {
        // The outer loop runs over the policy, so its order decides and not the order of the cards
        // on screen.
        for (const std::string& wanted : _upgradePolicy) {
            auto offered = std::ranges::find_if(cards, [&](const UpgradeCard* card) {
                return card->Data() && card->Data()->RecordName() == wanted;
            });
            if (offered != cards.end()) {
                _upgradeChoice = (*offered)->Owner().Name();
                break;
            }
        }
    }
    // Drawn once and kept by name; repeated presses then go to the same card and use up no further
    // random numbers.
    if (_upgradeChoice.empty()) {
        _upgradeChoice =
            cards[static_cast<std::size_t>(_random.Range(0, static_cast<int>(cards.size())))]->Owner().Name();
    }
    Press(scene, _upgradeChoice, events);
}

void Autopilot::UseShop(const Scene& scene, std::vector<InputEvent>& events) {
    const ShopCardUpgrade* offer = scene.FindObjectOfType<ShopCardUpgrade>();
    const float cash = scene.Services().Store.GetFloat(PlayerCashKey);
    // An offer that was the last thing pressed is passed over, so the next frame turns to closing
    // the panel instead of tapping it again.
    if (offer && offer->Limit() > 0 && cash >= offer->Cost() && _pressed != offer->Owner().Name()) {
        Press(scene, offer->Owner().Name(), events);
        return;
    }
    Press(scene, ShopCloseControl, events);
}

void Autopilot::Play(const Scene& scene, const PlayerController& player, std::vector<InputEvent>& events) {
    // Forgets the last control, so that after a spell of play the same one can be pressed at once
    // and the same shop offer bought again.
    _pressed.clear();
    const glm::vec3 position = player.Owner().GetTransform().Position();
    AutopilotGoal goal = _goals.Next(scene, position);
    if (const std::optional<AutopilotGoal> heal = _healing.Goal(scene, player, goal)) {
        goal = *heal;
    }
    // Hazards, body radius and walking speed must be refreshed before any branch below, because
    // WalkTo reads them from the members.
    _hazards.Look(scene, position);
    const CapsuleCollider* capsule = player.Owner().GetComponent<CapsuleCollider>();
    _bodyRadius = capsule ? capsule->Radius() : 0.0f;
    _walkSpeed = player.Movement();
    _markerDodge.See(scene, player);
    // Comes before the goal: leaving a marker's ring matters more than arriving, standing or
    // fighting. See has to run first in the frame, as Walk also consults _markerDodge.
    if (const std::optional<glm::vec3> away = _markerDodge.Escape(scene, position)) {
        Walk(scene, position, *away, FullDrag, events);
        return;
    }
    // Walk and Stand goals return from the switch, so enemies are looked at only for Wait and
    // Hold; on the way to a goal the character does not stop to fight.
    switch (goal.Type) {
    case AutopilotGoal::Kind::Walk:
        if (GroundDistance(position, goal.Point) < WalkArriveDistance) {
            Stand(events);
        } else {
            WalkTo(scene, position, goal.Point, events);
        }
        return;
    case AutopilotGoal::Kind::Stand:
        // A Stand goal must carry its box, which is read unchecked. The margin keeps the character
        // 0.35 inside the sides before it stops.
        if (InsideBox(*goal.Box, position, BoxMargin)) {
            Stand(events);
        } else {
            WalkTo(scene, position, goal.Point, events);
        }
        return;
    case AutopilotGoal::Kind::Wait:
    case AutopilotGoal::Kind::Hold:
        break;
    }
    CollectEnemies(scene, player, position);
    if (!_enemies.empty()) {
        Fight(scene, player, position, goal, events);
    } else {
        WaitAtGoal(scene, position, goal, events);
    }
}

void Autopilot::Fight(const Scene& scene, const PlayerController& player, glm::vec3 position,
                      const AutopilotGoal& goal, std::vector<InputEvent>& events) {
    const NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
    // Needs at least one enemy, which Play has checked.
    const glm::vec3 nearest = EnemyKiting::Nearest(position, _enemies).Position;
    const float range = player.GetTargetSystem()->Range();
    // Out of reach, the way to the nearest enemy goes round walls.
    if (glm::distance(nearest, position) > range + ApproachMargin) {
        WalkTo(scene, position, nearest, events);
        return;
    }
    // Only a Hold goal gives the kiting a home point; a Wait goal leaves it free of one.
    const std::optional<glm::vec3> home =
        goal.Type == AutopilotGoal::Kind::Hold ? std::optional<glm::vec3>(goal.Point) : std::nullopt;
    CollectShots(scene);
    const glm::vec3 planned = _kiting.Direction(navigation, scene.GetSystem<PhysicsWorld>(), position,
                                                _enemies, _shots, range, home);
    // The kiting direction is a proposal: the line-of-fire dodge may turn it, and Walk may turn it
    // again for markers or a stuck walk.
    Walk(scene, position, _lineOfFire.Steer(scene, position, player.Health(), planned, range), FullDrag,
         events);
}

void Autopilot::WaitAtGoal(const Scene& scene, glm::vec3 position, const AutopilotGoal& goal,
                           std::vector<InputEvent>& events) {
    if (goal.Type == AutopilotGoal::Kind::Hold) {
        // The held point may stand in an obstacle (a pillar in the room's middle): wait beside it.
        const NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
        const std::optional<glm::vec3> onMesh =
            navigation ? navigation->SamplePosition(goal.Point, HoldSearchDistance) : std::nullopt;
        // Without a mesh, or with no mesh point within 2 units, the goal's own point is used.
        const glm::vec3 hold = onMesh.value_or(goal.Point);
        if (GroundDistance(position, hold) > HoldArriveDistance) {
            WalkTo(scene, position, hold, events);
            return;
        }
    }
    Stand(events);
}

void Autopilot::CollectEnemies(const Scene& scene, const PlayerController& player, glm::vec3 position) {
    _enemies.clear();
    const CapsuleCollider* capsule = player.Owner().GetComponent<CapsuleCollider>();
    const float bodyRadius = capsule ? capsule->Radius() : 0.0f;
    scene.ForEachObjectOfType<EnemyBody>([&](const EnemyBody& body) {
        const Enemy* enemy = body.GetEnemy();
        const Collider* collider = enemy ? enemy->Collider() : nullptr;
        // Enemies whose collider is missing or switched off are left out, so they neither draw the
        // character nor keep it from waiting at its goal.
        if (!collider || !collider->Enabled()) {
            return;
        }
        if (GroundDistance(body.Owner().GetTransform().Position(), position) < EngageDistance) {
            _enemies.push_back(Sighting(*enemy, body.Owner(), bodyRadius));
        }
    });
}

void Autopilot::CollectShots(const Scene& scene) {
    _shots.clear();
    _shotNames.clear();
    scene.ForEachObjectOfType<EnemyBody>([&](const EnemyBody& body) {
        const Enemy* enemy = body.GetEnemy();
        const EnemyData* data = enemy ? enemy->Data() : nullptr;
        // Gathers each bullet name once from the enemies present. Arcing shots are left out, being
        // of another projectile type.
        if (data && data->ProjectileType == ProjectileType::Standard && data->BulletPrefab &&
            std::find(_shotNames.begin(), _shotNames.end(), data->BulletPrefab.Get()->Name()) ==
                _shotNames.end()) {
            _shotNames.push_back(data->BulletPrefab.Get()->Name());
        }
    });
    if (_shotNames.empty()) {
        return;
    }
    // Shots fly as switched-on copies of their kind's bullet at the scene's root.
    for (const auto& root : scene.Roots()) {
        if (!root->ActiveSelf() ||
            std::find(_shotNames.begin(), _shotNames.end(), root->Name()) == _shotNames.end()) {
            continue;
        }
        glm::vec3 direction = root->GetTransform().Forward();
        direction.y = 0.0f;
        // A shot pointing straight up or down has no ground direction, and normalizing a zero
        // vector would give no usable numbers.
        if (glm::length(direction) > 1e-4f) {
            _shots.push_back({root->GetTransform().Position(), glm::normalize(direction)});
        }
    }
}

void Autopilot::WalkTo(const Scene& scene, glm::vec3 position, glm::vec3 point,
                       std::vector<InputEvent>& events) {
    const glm::vec3 next = _route.NextPoint(scene.GetSystem<NavigationWorld>(), position, point);
    // Measured to the final point and not to the next corner of the route, so the walk does not
    // slow at every bend.
    float length = GroundDistance(position, point) < SlowDistance ? HalfDrag : FullDrag;
    glm::vec3 direction = next - position;
    if (_hazards.Any()) {
        direction = _hazards.Detour(position, next, _bodyRadius) - position;
        const HazardAvoidance::Step step =
            _hazards.Choose(scene.GetSystem<PhysicsWorld>(), position, direction, _walkSpeed, _bodyRadius);
        // Standing also resets the stuck count, so waiting for a hazard is not mistaken for being
        // stuck.
        if (step.Wait) {
            Stand(events);
            return;
        }
        direction = step.Direction;
        // Near hazards the half-speed approach is given up, matching the full walking speed handed
        // to Choose.
        length = FullDrag;
    }
    Walk(scene, position, direction, length, events);
}

void Autopilot::Walk(const Scene& scene, glm::vec3 position, glm::vec3 direction, float length,
                     std::vector<InputEvent>& events) {
    // Every 30th walking call compares the position with the one kept at the last check. Having
    // moved less than 0.15, it draws a random direction that replaces the planned one for the next
    // 20 calls, during which the count stands still. The call that detects this still walks as
    // planned.
    if (_unstickFramesLeft > 0) {
        --_unstickFramesLeft;
        direction = _unstickDirection;
        length = FullDrag;
    } else if (++_walkFrames >= StuckFrames) {
        if (GroundDistance(position, _stuckFrom) < StuckDistance) {
            const float angle = _random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
            _unstickDirection = glm::vec3(std::sin(angle), 0.0f, std::cos(angle));
            _unstickFramesLeft = UnstickFrames;
        }
        _walkFrames = 0;
        _stuckFrom = position;
    }
    // Applied after the unstick choice, so a randomly drawn direction is also checked against the
    // markers.
    direction = _markerDodge.Avoid(scene, position, direction);
    direction.y = 0.0f;
    // No ground direction is left to drag along, so the pointer is lifted instead.
    if (glm::length(direction) < 1e-4f) {
        Stand(events);
        return;
    }
    _pointer.Drag(scene.ScreenSize(), DragForDirection(WalkCameraYaw(scene), direction, length), events);
}

// Ends the drag and any unstick walk under way, so the next walk starts a full count of 30.
void Autopilot::Stand(std::vector<InputEvent>& events) {
    _pointer.Release(events);
    _walkFrames = 0;
    _unstickFramesLeft = 0;
}

} // namespace roomfall
