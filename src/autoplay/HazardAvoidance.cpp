/*
 * Samples where nearby damage boxes will stand, step by step up to Horizon, and tests a walking
 * circle against them at the same moments. Look fills the boxes and sweeps that Detour,
 * FirstContact and Choose read, so it has to run before them and again as the hazards move. Choose
 * wraps Weigh, which judges from that forecast alone, with frame counters kept from call to call.
 */
#include "autoplay/HazardAvoidance.h"

#include "level/DangerController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"
#include "vocabulary/SceneContract.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace roomfall {

namespace {

constexpr std::uint32_t WallMask = Layers::DefaultMask;
// The turns off the wanted way that are tried, in degrees, nearest first.
constexpr float SideTurns[] = {30.0f,  -30.0f,  60.0f,  -60.0f,  90.0f, -90.0f,
                               120.0f, -120.0f, 150.0f, -150.0f, 180.0f};

// Turns about the vertical axis and drops the height: by 90 degrees, +z becomes +x.
glm::vec3 TurnedOnGround(glm::vec3 direction, float degrees) {
    const float angle = glm::radians(degrees);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {direction.x * c + direction.z * s, 0.0f, -direction.x * s + direction.z * c};
}

} // namespace

bool TouchesOnGround(const ColliderShape& box, glm::vec3 centre, float radius) {
    // The box's ground plan: its x and z axes laid flat.
    const glm::vec3 axisX = box.BoxAxis(0);
    const glm::vec3 axisZ = box.BoxAxis(2);
    const glm::vec2 flatX(axisX.x, axisX.z);
    const glm::vec2 flatZ(axisZ.x, axisZ.z);
    const float lengthX = glm::length(flatX);
    const float lengthZ = glm::length(flatZ);
    // An axis standing upright has no heading on the ground to divide by, so such a box counts as
    // not touched.
    if (lengthX < 1e-4f || lengthZ < 1e-4f) {
        return false;
    }
    const glm::vec2 offset(centre.x - box.Center.x, centre.z - box.Center.z);
    // The gap beyond each half extent, 0 while the centre is within it. Half extents 1 and 2 with
    // the centre 1.3 and 2.4 away along the axes give 0.3 and 0.4, so the corner is 0.5 away.
    const float dx = std::max(std::abs(glm::dot(offset, flatX / lengthX)) - box.HalfExtents.x, 0.0f);
    const float dz = std::max(std::abs(glm::dot(offset, flatZ / lengthZ)) - box.HalfExtents.z, 0.0f);
    return dx * dx + dz * dz <= radius * radius;
}

void HazardAvoidance::Look(const Scene& scene, glm::vec3 player) {
    _boxes.clear();
    _sweeps.clear();
    // Both ends of the look ahead are sampled: 0.7 s in steps of 0.05 s makes 15 shapes. Each box
    // gets the same number, as FirstContact takes the count from the first box.
    const int steps = static_cast<int>(std::ceil(Horizon / LookStep)) + 1;
    scene.ForEachObjectOfType<DangerController>([&](const DangerController& hazard) {
        if (!hazard.IsReady() || !hazard.IsActiveAndEnabled()) {
            return;
        }
        const GameObject* turning = hazard.TurningPart();
        Sweep sweep;
        if (turning) {
            sweep.Centre = turning->GetTransform().Position();
        }
        for (const DangerController::CollisionData& entry : hazard.Collisions()) {
            const BoxCollider* box = entry.Collision.Get();
            if (!box || !box->Owner().ActiveInHierarchy()) {
                continue;
            }
            const ColliderShape now = box->WorldShape();
            if (glm::distance(glm::vec2(now.Center.x, now.Center.z), glm::vec2(player.x, player.z)) > Reach) {
                continue;
            }
            if (turning) {
                const glm::vec2 offset(now.Center.x - sweep.Centre.x, now.Center.z - sweep.Centre.z);
                // An upper bound for the box's farthest corner: a centre 2 off with half extents 3
                // and 4 gives 2 + 5 = 7.
                const float reach =
                    glm::length(offset) + glm::length(glm::vec2(now.HalfExtents.x, now.HalfExtents.z));
                sweep.Radius = std::max(sweep.Radius, reach);
            }
            ForeseenBox& foreseen = _boxes.emplace_back();
            for (int step = 0; step < steps; ++step) {
                foreseen.Steps.push_back(hazard.ShapeAfter(*box, static_cast<float>(step) * LookStep));
            }
        }
        // The radius stays 0 when the hazard has no turning part or none of its boxes is near.
        if (sweep.Radius > 0.0f) {
            _sweeps.push_back(sweep);
        }
    });
}

glm::vec3 HazardAvoidance::Detour(glm::vec3 position, glm::vec3 target, float radius) const {
    const glm::vec2 from(position.x, position.z);
    const glm::vec2 way = glm::vec2(target.x, target.z) - from;
    const float length = glm::length(way);
    if (length < 1e-4f) {
        return target;
    }
    const glm::vec2 ahead = way / length;
    const Sweep* first = nullptr;
    float firstAlong = 0.0f;
    for (const Sweep& sweep : _sweeps) {
        const glm::vec2 toCentre = glm::vec2(sweep.Centre.x, sweep.Centre.z) - from;
        const float along = glm::dot(toCentre, ahead);
        const float aside = ahead.x * toCentre.y - ahead.y * toCentre.x;
        const float clearance = sweep.Radius + radius + Margin;
        // Only a sweep not yet passed, that the way would cross.
        if (along < 0.0f || along > length + clearance || std::abs(aside) >= clearance) {
            continue;
        }
        if (!first || along < firstAlong) {
            first = &sweep;
            firstAlong = along;
        }
    }
    if (!first) {
        return target;
    }
    const glm::vec2 centre(first->Centre.x, first->Centre.z);
    const glm::vec2 toCentre = centre - from;
    // The side of the sweep the character stands on, left of the way when straight behind it.
    const float aside = ahead.x * toCentre.y - ahead.y * toCentre.x;
    const glm::vec2 left(-ahead.y, ahead.x);
    const glm::vec2 side = aside > 0.0f ? -left : left;
    // Walking from (0, 0) to (0, 10) in x and z with radius 0.4, a sweep of radius 2 about (1, 5)
    // has aside -1, so the point lies 2.7 to the left of its centre, at (-1.7, 5).
    const glm::vec2 beside = centre + side * (first->Radius + radius + Margin);
    return {beside.x, position.y, beside.y};
}

// A beam that has moved on by the time the character gets there does not count. The result is 0
// when they touch already.
float HazardAvoidance::FirstContact(glm::vec3 position, glm::vec3 velocity, float radius) const {
    const std::size_t steps = _boxes.empty() ? 0 : _boxes.front().Steps.size();
    for (std::size_t step = 0; step < steps; ++step) {
        const float seconds = static_cast<float>(step) * LookStep;
        const glm::vec3 at = position + velocity * seconds;
        for (const ForeseenBox& box : _boxes) {
            if (TouchesOnGround(box.Steps[step], at, radius + Margin)) {
                return seconds;
            }
        }
    }
    return Horizon;
}

HazardAvoidance::Step HazardAvoidance::Choose(PhysicsWorld* physics, glm::vec3 position, glm::vec3 wanted,
                                              float speed, float radius) {
    const glm::vec3 flat(wanted.x, 0.0f, wanted.z);
    // While a bold run lasts, Weigh is not asked; frames without a wanted way do not use the run
    // up.
    if (_boldFramesLeft > 0 && glm::length(flat) > 1e-4f) {
        --_boldFramesLeft;
        return {false, glm::normalize(flat)};
    }
    const Step step = Weigh(physics, position, wanted, speed, radius);
    // Only waits in a row count: one walking step starts the patience afresh.
    _waitedFrames = step.Wait ? _waitedFrames + 1 : 0;
    if (_waitedFrames >= PatienceFrames) {
        _waitedFrames = 0;
        _boldFramesLeft = BoldFrames;
    }
    return step;
}

HazardAvoidance::Step HazardAvoidance::Weigh(PhysicsWorld* physics, glm::vec3 position, glm::vec3 wanted,
                                             float speed, float radius) const {
    wanted.y = 0.0f;
    if (_boxes.empty() || glm::length(wanted) < 1e-4f) {
        return {false, wanted};
    }
    const glm::vec3 ahead = glm::normalize(wanted);
    // How long a side way stays clear of beams, and of walls it would walk into; the wanted way
    // follows the route, which keeps off walls by itself.
    auto clearFor = [&](glm::vec3 direction) {
        float clear = FirstContact(position, direction * speed, radius);
        if (physics) {
            const glm::vec3 from(position.x, position.y + 0.5f, position.z);
            // The ray is longer by the radius because the body's edge arrives before its middle.
            // At speed 5 and radius 0.4, a wall 2.4 away leaves 2 / 5 = 0.4 s. The speed has to be
            // above 0 here.
            if (const auto hit = physics->Raycast(from, direction, speed * Horizon + radius, WallMask)) {
                clear = std::min(clear, std::max(hit->Distance - radius, 0.0f) / speed);
            }
        }
        return clear;
    };
    const float aheadClear = FirstContact(position, ahead * speed, radius);
    if (aheadClear >= Horizon) {
        return {false, ahead};
    }
    const float standing = FirstContact(position, glm::vec3(0.0f), radius);
    if (standing >= Horizon) {
        return {true, glm::vec3(0.0f)};
    }
    glm::vec3 best = ahead;
    float bestClear = aheadClear;
    for (float turn : SideTurns) {
        const glm::vec3 side = TurnedOnGround(ahead, turn);
        const float clear = clearFor(side);
        // A later turn must be clearly better, so among equal ways the one tried first wins.
        if (clear > bestClear + 1e-4f) {
            best = side;
            bestClear = clear;
        }
        if (clear >= Horizon) {
            break;
        }
    }
    if (standing >= bestClear) {
        return {true, glm::vec3(0.0f)};
    }
    return {false, best};
}

} // namespace roomfall
