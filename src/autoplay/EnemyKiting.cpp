#include "autoplay/EnemyKiting.h"

#include "platform/navigation/NavigationWorld.h"
#include "platform/random/Random.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace roomfall {

namespace {

constexpr float TurnStepDegrees = 30.0f;
constexpr int TurnSteps = 6;
// A point of the walk counts as on the mesh when the mesh lies this close below or beside it.
constexpr float MeshTolerance = 0.3f;

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

glm::vec3 TurnAboutUp(glm::vec3 v, float degrees) {
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    return {c * v.x + s * v.z, 0.0f, -s * v.x + c * v.z};
}

bool StaysOnMesh(const NavigationWorld& navigation, glm::vec3 player, glm::vec3 direction) {
    for (const float ahead : {0.5f * EnemyKiting::LookAhead, EnemyKiting::LookAhead}) {
        const glm::vec3 point = player + ahead * direction;
        const auto onMesh = navigation.SamplePosition(point, 1.0f);
        if (!onMesh || glm::length(glm::vec2(onMesh->x - point.x, onMesh->z - point.z)) > MeshTolerance) {
            return false;
        }
    }
    return true;
}

} // namespace

glm::vec3 EnemyKiting::Nearest(glm::vec3 player, std::span<const glm::vec3> enemies) {
    glm::vec3 nearest = enemies.front();
    for (const glm::vec3& enemy : enemies) {
        if (glm::distance(enemy, player) < glm::distance(nearest, player)) {
            nearest = enemy;
        }
    }
    return nearest;
}

glm::vec3 EnemyKiting::Direction(const NavigationWorld* navigation, glm::vec3 player,
                                 std::span<const glm::vec3> enemies, float range, glm::vec3 approach) {
    if (--_circleFramesLeft <= 0) {
        _circleSign = _random.Range(0, 2) == 0 ? 1.0f : -1.0f;
        _circleFramesLeft = _random.Range(CircleFrames / 2, CircleFrames + 1);
    }
    const glm::vec3 nearest = Nearest(player, enemies);
    const glm::vec3 toNearest = Flat(nearest - player);
    const float distance = glm::length(glm::vec2(nearest.x - player.x, nearest.z - player.z));
    const glm::vec3 around = _circleSign * glm::vec3(-toNearest.z, 0.0f, toNearest.x);
    glm::vec3 wanted;
    if (distance > TooFarShare * range) {
        wanted = Flat(approach);
    } else if (distance < TooCloseShare * range) {
        glm::vec3 away(0.0f);
        for (const glm::vec3& enemy : enemies) {
            const glm::vec3 offset = player - enemy;
            const float squared = offset.x * offset.x + offset.z * offset.z;
            if (squared < CrowdDistance * CrowdDistance && squared > 1e-6f) {
                away += Flat(offset) / squared;
            }
        }
        wanted = Flat(Flat(away) + 0.5f * around);
    } else {
        wanted = around;
    }
    if (wanted == glm::vec3(0.0f)) {
        wanted = around;
    }
    return OnMesh(navigation, player, wanted);
}

glm::vec3 EnemyKiting::OnMesh(const NavigationWorld* navigation, glm::vec3 player, glm::vec3 wanted) const {
    if (!navigation || StaysOnMesh(*navigation, player, wanted)) {
        return wanted;
    }
    for (int step = 1; step <= TurnSteps; ++step) {
        for (const float side : {_circleSign, -_circleSign}) {
            const glm::vec3 turned = TurnAboutUp(wanted, side * TurnStepDegrees * static_cast<float>(step));
            if (StaysOnMesh(*navigation, player, turned)) {
                return turned;
            }
        }
    }
    return wanted;
}

} // namespace roomfall
