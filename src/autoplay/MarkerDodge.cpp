/*
 * Tracks the landing rings on the ground and finds walking directions that keep off them. See has
 * to run first: it fills the markers and the body radius that Danger, Escape and Avoid work from,
 * and it counts a ring's age in calls, so it is meant to run once a frame. Escape and Avoid both
 * try a fixed circle of directions and drop those that IsOpen rejects. Escape takes the one with
 * the least danger at its end, while Avoid takes the smallest turn that is clear and falls back on
 * Escape.
 */
#include "autoplay/MarkerDodge.h"

#include "enemies/BossRocket.h"
#include "enemies/PartNames.h"
#include "platform/math/VectorMath.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "player/PlayerController.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <numbers>

namespace roomfall {

namespace {

// Walls, crates and door leaves lie on the default layer.
constexpr std::uint32_t SolidMask = Layers::DefaultMask;
// Solid things in the way are looked for at this height.
constexpr float SolidHeight = 0.5f;

// Unit directions evenly spread round the circle: with 16 of them index 0 is +z, index 4 is +x and
// neighbours lie 22.5 degrees apart.
glm::vec3 GroundDirection(int index) {
    const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(index) /
                        static_cast<float>(MarkerDodge::Directions);
    return {std::sin(angle), 0.0f, std::cos(angle)};
}

} // namespace

void MarkerDodge::See(const Scene& scene, const PlayerController& player) {
    const CapsuleCollider* capsule = player.Owner().GetComponent<CapsuleCollider>();
    _bodyRadius = capsule ? capsule->Radius() : 0.0f;
    // The outlines of the missiles of the rocket bosses in the scene.
    _outlineNames.clear();
    // Rings in the scene are recognised by name, so the names are taken from the missile prefabs;
    // a boss whose prefab lacks any link of the chain adds none.
    scene.ForEachObjectOfType<BossRocket>([&](const BossRocket& boss) {
        const GameObject* missile = boss.MissilePrefab().Get();
        const GameObject* marker = missile ? missile->FindChild(PartNames::Marker) : nullptr;
        const GameObject* outline = marker ? marker->FindChild(PartNames::Outline) : nullptr;
        if (outline &&
            std::find(_outlineNames.begin(), _outlineNames.end(), outline->Name()) == _outlineNames.end()) {
            _outlineNames.push_back(outline->Name());
        }
    });
    // The markers are rebuilt on every call, while _seen carries the ages over. Dropping an entry
    // below makes an outline that comes back later start its count from zero.
    _markers.clear();
    // Rings that landed are gone (or, in a pool, no longer at the root).
    std::erase_if(_seen, [](const SeenOutline& seen) { return !seen.Outline || seen.Outline->Parent(); });
    for (const auto& root : scene.Roots()) {
        if (!root->ActiveSelf() ||
            std::find(_outlineNames.begin(), _outlineNames.end(), root->Name()) == _outlineNames.end()) {
            continue;
        }
        auto seen = std::find_if(_seen.begin(), _seen.end(),
                                 [&](const SeenOutline& s) { return s.Outline.Get() == root.get(); });
        // The iterator is taken anew because push_back may move the vector's elements.
        if (seen == _seen.end()) {
            _seen.push_back({Ref<GameObject>(*root), 0});
            seen = _seen.end() - 1;
        }
        // The count goes up before the test, so with a delay of 8 a ring first becomes a marker on
        // its ninth sighting.
        if (++seen->Frames > ReactionFrames) {
            // The outline's x scale is taken as its diameter: a scale of 3 gives a radius of 1.5.
            _markers.push_back({root->GetTransform().Position(), root->GetTransform().LocalScale().x * 0.5f});
        }
    }
}

float MarkerDodge::Danger(glm::vec3 point) const {
    float danger = 0.0f;
    for (const MarkerSighting& marker : _markers) {
        // With a ring radius of 1.5, a body radius of 0.3 and the margin of 0.35 the reach is
        // 2.15, so a point 1.65 from the middle adds 0.5. Overlapping rings add up.
        danger +=
            std::max(0.0f, marker.Radius + _bodyRadius + Margin - GroundDistance(point, marker.Position));
    }
    return danger;
}

bool MarkerDodge::IsOpen(const NavigationWorld* navigation, PhysicsWorld* physics, glm::vec3 position,
                         glm::vec3 direction) const {
    const glm::vec3 end = position + direction * StepLength;
    if (navigation) {
        const std::optional<glm::vec3> onMesh = navigation->SamplePosition(end, 1.0f);
        // The sampled point may lie aside from the step's end, so finding one is not enough; it
        // must also be close to that end.
        if (!onMesh || GroundDistance(*onMesh, end) > MeshTolerance) {
            return false;
        }
    }
    const glm::vec3 from = position + glm::vec3(0.0f, SolidHeight, 0.0f);
    // The ray runs past the step by the body radius, so that the character's side, not just its
    // middle, stops short of the wall.
    return !physics || !physics->Raycast(from, direction, StepLength + _bodyRadius, SolidMask);
}

std::optional<glm::vec3> MarkerDodge::Escape(const Scene& scene, glm::vec3 position) const {
    // An empty result has two meanings: the position is clear, or, at the end, no direction is
    // open.
    if (Danger(position) <= 0.0f) {
        return std::nullopt;
    }
    // Away from the rings' middles, the deeper ones weighing more: the way out when steps tie.
    glm::vec3 away(0.0f);
    for (const MarkerSighting& marker : _markers) {
        const float depth = marker.Radius + _bodyRadius + Margin - GroundDistance(position, marker.Position);
        glm::vec3 offset = position - marker.Position;
        offset.y = 0.0f;
        // Rings that don't reach the position have no say, and one centred right on it gives no
        // direction to normalise.
        if (depth > 0.0f && glm::length(offset) > 1e-4f) {
            away += glm::normalize(offset) * depth;
        }
    }
    const NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
    PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
    std::optional<glm::vec3> best;
    float bestScore = 0.0f;
    for (int index = 0; index < Directions; ++index) {
        const glm::vec3 direction = GroundDirection(index);
        if (!IsOpen(navigation, physics, position, direction)) {
            continue;
        }
        // The small factor lets the pull away decide only between nearly equal steps: with an away
        // vector of length 0.5 it shifts the score by at most 0.005.
        const float score = Danger(position + direction * StepLength) - 0.01f * glm::dot(direction, away);
        if (!best || score < bestScore) {
            best = direction;
            bestScore = score;
        }
    }
    return best;
}

glm::vec3 MarkerDodge::Avoid(const Scene& scene, glm::vec3 position, glm::vec3 wanted) const {
    wanted.y = 0.0f;
    if (_markers.empty() || glm::length(wanted) < 1e-4f) {
        return wanted;
    }
    const glm::vec3 ahead = glm::normalize(wanted);
    // The halfway point is tested too, so that a ring crossed in mid-step is noticed even if the
    // end lies beyond it.
    auto clear = [&](glm::vec3 direction) {
        return Danger(position + direction * (StepLength * 0.5f)) <= 0.0f &&
               Danger(position + direction * StepLength) <= 0.0f;
    };
    if (clear(ahead)) {
        return wanted;
    }
    const NavigationWorld* navigation = scene.GetSystem<NavigationWorld>();
    PhysicsWorld* physics = scene.GetSystem<PhysicsWorld>();
    std::optional<glm::vec3> best;
    // Below the lowest possible dot product of -1, so that even turning straight back can be
    // accepted.
    float bestAlong = -2.0f;
    for (int index = 0; index < Directions; ++index) {
        const glm::vec3 direction = GroundDirection(index);
        const float along = glm::dot(direction, ahead);
        // The mesh and physics queries come last and run only for a clear direction that would
        // improve on the best.
        if (along > bestAlong && clear(direction) && IsOpen(navigation, physics, position, direction)) {
            best = direction;
            bestAlong = along;
        }
    }
    // Hemmed in on every side: the shallowest way.
    return best ? *best * glm::length(wanted) : Escape(scene, position).value_or(wanted);
}

} // namespace roomfall
