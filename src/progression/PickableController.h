#pragma once

#include "platform/content/TemplateRef.h"
#include "platform/math/CubicBezierPath.h"
#include "platform/scene/Ref.h"
#include "player/PickupMagnet.h"
#include "vocabulary/Pickable.h"

#include <glm/vec3.hpp>
#include <map>
#include <span>
#include <vector>

namespace roomfall {

class GameObject;
class PlayerController;
class TypeBuilder;

// The pickup spawner: creates the level's pickups from their templates, keeps those not yet
// collected, spins them and flies each one the player's sweep reaches to the player along a curved
// path. On arrival the pickup is handed to the player, which credits it, and vanishes.
//
// A pickup lies on the pickup layer until its flight starts; the flight moves it to the default
// layer at once, so the sweep of the next frames does not start it again.
class PickableController : public PickupMagnet {
public:
    // Points of a flight's curve; past the middle one the pickup chases the player directly.
    static constexpr std::size_t PathPoints = 20;
    // A pickup this close to the player (measured before the frame's move) has arrived.
    static constexpr float ArriveDistance = 0.1f;
    // The flight's speed at its start; it rises by one for each unit of distance closed.
    static constexpr float StartSpeed = 10.0f;
    static constexpr float PointReachDistance = 0.02f;
    static constexpr float SpinDegreesPerSecond = 100.0f;
    // How long an arrived pickup stays in the scene, invisible, so its sound can finish.
    static constexpr float VanishSeconds = 1.0f;
    // A scattered pickup lands within this distance of its point along x and along z.
    static constexpr float Scatter = 1.0f;

    // How many pickups of one kind were created and how many arrived, with the amount they
    // credited, for the run's report.
    struct Tally {
        int Created = 0;
        int Collected = 0;
        float CollectedValue = 0.0f;
    };

    static void Describe(TypeBuilder& type);

    // Creates one pickup of `value` at `position`, at its template's own height (the height given
    // is ignored), scattered around the point with `isRngPos`. Nothing while pickups are off.
    void AddResource(PIckableType type, glm::vec3 position, float value, bool isRngPos);
    // Starts the flight toward `to` of the registered pickup whose scene object is `pickable`; an
    // object that is no registered pickup starts nothing.
    void GetPickable(GameObject& to, GameObject& pickable) override;
    // Starts the flight of `pickable` toward `to` unless it has started already.
    void GetPickable(GameObject& to, const Pickable& pickable);

    // The pickups created and not yet arrived, lying or flying, in creation order.
    std::span<const Pickable> Pickables() const { return _pickables; }
    const std::map<PIckableType, Tally>& Tallies() const { return _tallies; }
    void SetUsePickable(bool use) { _isUsePickable = use; }

protected:
    void OnLateTick() override;

private:
    const TemplateRef& TemplateFor(PIckableType type) const;
    // The flight's curve from the pickup to where the target is now: it leaves along the pickup's
    // forward direction and bulges up and to a random side.
    CubicBezierPath GenerateBezierCurve(const GameObject& start, const GameObject& target) const;
    Routine GettingPickable(Ref<GameObject> to, Ref<GameObject> pickable);
    void Arrive(GameObject& pickable);
    PlayerController* Player();

    TemplateRef _coinPrefab;
    TemplateRef _XPPrefab;
    TemplateRef _matterPrefab;
    TemplateRef _hpPrefab;
    TemplateRef _bioPrefab;
    bool _isUsePickable = true;
    Ref<PlayerController> _player;
    std::vector<Pickable> _pickables;
    std::map<PIckableType, Tally> _tallies;
};

} // namespace roomfall
