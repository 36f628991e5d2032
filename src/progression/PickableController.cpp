/*
 * AddResource instantiates a template and registers the copy in the list of pickables; OnLateTick
 * spins whatever is in that list. A GetPickable call starts a coroutine that moves the pickup
 * frame by frame, first along a curve fixed at the start and then straight at the target. When it
 * gets there, Arrive plays the sound, notifies the player, removes the entry and updates the
 * tally. The list is therefore the record of what can still be credited.
 */
#include "progression/PickableController.h"

#include "platform/audio/AudioSource.h"
#include "platform/math/VectorMath.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace roomfall {

void PickableController::Describe(TypeBuilder& type) {
    type.Field("_coinPrefab", &PickableController::_coinPrefab)
        .Field("_XPPrefab", &PickableController::_XPPrefab)
        .Field("_matterPrefab", &PickableController::_matterPrefab)
        .Field("_hpPrefab", &PickableController::_hpPrefab)
        .Field("_bioPrefab", &PickableController::_bioPrefab)
        .Field("_isUsePickable", &PickableController::_isUsePickable)
        .Field("_player", &PickableController::_player);
}

const TemplateRef& PickableController::TemplateFor(PIckableType type) const {
    switch (type) {
    case PIckableType::Matter:
        return _matterPrefab;
    case PIckableType::XP:
        return _XPPrefab;
    case PIckableType::Bio:
        return _bioPrefab;
    case PIckableType::Health:
        return _hpPrefab;
    case PIckableType::Cash:
        break;
    }
    // Cash ends up here, as does any value outside the enum, so a template reference is returned
    // in every case.
    return _coinPrefab;
}

void PickableController::AddResource(PIckableType type, glm::vec3 position, float value, bool isRngPos) {
    if (!_isUsePickable) {
        return;
    }
    const TemplateRef& prefab = TemplateFor(type);
    // A kind without a template creates nothing and is not counted in the tally either.
    if (!prefab) {
        return;
    }
    const Transform& model = (*prefab).GetTransform();
    // Only x and z come from the caller. A drop asked for at height 3 still appears at the
    // template's local y.
    glm::vec3 spawn(position.x, model.LocalPosition().y, position.z);
    if (isRngPos) {
        Random& random = GetScene().Services().Rng;
        spawn.x += random.Range(-Scatter, Scatter);
        spawn.z += random.Range(-Scatter, Scatter);
    }
    GameObject& copy = GetScene().Instantiate(*prefab);
    copy.GetTransform().SetPositionAndRotation(spawn, model.LocalRotation());
    // The sound reference may be empty when the copy has no AudioSource; Arrive checks it before
    // playing.
    _pickables.push_back(
        {type, Ref<GameObject>(copy), Ref<AudioSource>(copy.GetComponent<AudioSource>()), value});
    // Indexing the map inserts a zeroed tally the first time a kind is seen.
    ++_tallies[type].Created;
}

// Registration is tested by object identity, and the layer is not looked at, so this overload
// relies on the caller to pass a pickup that is not yet in flight.
void PickableController::GetPickable(GameObject& to, GameObject& pickable) {
    const auto found = std::find_if(_pickables.begin(), _pickables.end(), [&](const Pickable& entry) {
        return entry.Transform.Get() == &pickable;
    });
    if (found != _pickables.end()) {
        StartRoutine(GettingPickable(Ref<GameObject>(to), Ref<GameObject>(pickable)));
    }
}

void PickableController::GetPickable(GameObject& to, const Pickable& pickable) {
    GameObject* object = pickable.Transform.Get();
    // The default layer marks a pickup whose flight has begun, so it is not started a second time.
    if (object && object->Layer() != Layers::Default) {
        StartRoutine(GettingPickable(Ref<GameObject>(to), Ref<GameObject>(*object)));
    }
}

CubicBezierPath PickableController::GenerateBezierCurve(const GameObject& start,
                                                        const GameObject& target) const {
    Random& random = GetScene().Services().Rng;
    const Transform& from = start.GetTransform();
    const glm::vec3 p0 = from.Position();
    const glm::vec3 p1 = p0 + from.Forward();
    const glm::vec3 p3 = target.GetTransform().Position();
    const float side = random.Range(-5.0f, 5.0f);
    const float lift = random.Range(3.0f, 8.0f);
    // The third control point is the midpoint pushed sideways by up to 5 and up by 3 to 8 along
    // the pickup's own axes. From (0,0,0) to (0,0,10), with Right along x, Up along y, side 2 and
    // lift 4, it is (2,4,5).
    const glm::vec3 p2 = (p0 + p3) * 0.5f + from.Right() * side + from.Up() * lift;
    return CubicBezierPath(p0, p1, p2, p3, PathPoints);
}

// The references are taken by value because the coroutine outlives the call that starts it. A
// pickup already within ArriveDistance skips the loop and arrives without waiting a frame.
Routine PickableController::GettingPickable(Ref<GameObject> to, Ref<GameObject> pickable) {
    pickable->SetLayer(Layers::Default);
    std::size_t index = 0;
    const CubicBezierPath path = GenerateBezierCurve(*pickable, *to);
    const float startDistance =
        glm::distance(pickable->GetTransform().Position(), to->GetTransform().Position());
    float distance = startDistance;
    while (distance > ArriveDistance) {
        co_await NextFrame{};
        // Either object can be destroyed while the routine waits, so both are tested after every
        // resume, before they are used.
        if (!pickable || !to) {
            co_return;
        }
        Transform& transform = pickable->GetTransform();
        const glm::vec3 target = to->GetTransform().Position();
        distance = glm::distance(transform.Position(), target);
        // A flight that began at distance 8 and is now at 5 moves at 8 - 5 + 10 = 13. If the
        // target has run off to 20, the sum is -2; the clamp makes it 0, so the pickup waits
        // instead of moving backwards.
        const float speed = std::max(startDistance - distance + StartSpeed, 0.0f);
        const float step = speed * GetScene().GetTime().DeltaTime();
        // With a count of 20, points 0 to 10 are followed, and from index 11 on the pickup heads
        // for the target's current position. The curve was built from the target's old position,
        // so its second half would miss a moving player.
        if (index > path.Count() / 2) {
            transform.SetPosition(MoveTowards(transform.Position(), target, step));
        } else {
            transform.SetPosition(MoveTowards(transform.Position(), path[index], step));
            // At most one point is passed per frame, however large the step.
            if (glm::distance(transform.Position(), path[index]) < PointReachDistance) {
                ++index;
            }
        }
    }
    Arrive(*pickable);
}

void PickableController::Arrive(GameObject& pickable) {
    const auto found = std::find_if(_pickables.begin(), _pickables.end(), [&](const Pickable& entry) {
        return entry.Transform.Get() == &pickable;
    });
    // An object no longer in the list has been dealt with already, so it is neither credited nor
    // counted again.
    if (found == _pickables.end()) {
        return;
    }
    // Copied because the erase below destroys the entry while its kind and value are still needed
    // for the tally. The iterator itself must stay valid until that erase, so nothing called in
    // between may add or remove pickups.
    const Pickable arrived = *found;
    if (AudioSource* sound = arrived.Sound.Get()) {
        sound->Play();
    }
    if (PlayerController* player = Player()) {
        player->GetPickable(arrived);
    }
    _pickables.erase(found);
    Tally& tally = _tallies[arrived.Type];
    ++tally.Collected;
    tally.CollectedValue += arrived.Value;
    // Scaling to zero hides the pickup at once, while the object lives on for the delayed
    // destruction.
    pickable.GetTransform().SetLocalScale(glm::vec3(0.0f));
    GetScene().Destroy(pickable, VanishSeconds);
}

PlayerController* PickableController::Player() {
    // The search is repeated whenever the reference is empty, so a player that appears later is
    // still found.
    if (!_player) {
        _player = Ref<PlayerController>(GetScene().FindObjectOfType<PlayerController>());
    }
    return _player.Get();
}

void PickableController::OnLateTick() {
    Player();
    // Multiplying the spin from the left turns the pickup about the world's vertical axis,
    // whatever its own tilt. A frame of 0.02 s turns it by 2 degrees.
    const glm::quat spin = glm::angleAxis(
        glm::radians(SpinDegreesPerSecond * GetScene().GetTime().DeltaTime()), glm::vec3(0.0f, 1.0f, 0.0f));
    for (const Pickable& pickable : _pickables) {
        if (GameObject* object = pickable.Transform.Get()) {
            Transform& transform = object->GetTransform();
            transform.SetRotation(spin * transform.Rotation());
        }
    }
}

} // namespace roomfall
