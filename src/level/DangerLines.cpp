/*
 * Slides a set of lines back and forth along their local x axis. Init shifts each line by a random
 * offset and may flip its direction; OnTick first lets the base test the boxes, then moves each
 * line and turns it at the bounds. ShapeAfter finds the line that carries a box and extends its
 * present movement. Each line keeps its own direction in IsReverse, while speed and bounds are
 * shared.
 */
#include "level/DangerLines.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"

namespace roomfall {

namespace {

// Climbs the parent chain starting at the object itself, so an object counts as within itself, and
// gives false once it passes the root.
bool IsWithin(const GameObject& object, const GameObject& ancestor) {
    for (const GameObject* at = &object; at; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

} // namespace

void DangerLines::LaserData::Describe(TypeBuilder& type) {
    type.Field("Transform", &LaserData::Transform).Field("IsReverse", &LaserData::IsReverse);
}

void DangerLines::Describe(TypeBuilder& type) {
    DangerController::Describe(type);
    type.Field("_lasers", &DangerLines::_lasers)
        .Field("_minX", &DangerLines::_minX)
        .Field("_maxX", &DangerLines::_maxX);
}

void DangerLines::Init() {
    DangerController::Init();
    Random& random = GetScene().Services().Rng;
    for (LaserData& line : _lasers) {
        // The offset is added to the position from the content, not put in its place: a line
        // placed at x = 1 that draws 2.5 starts at 3.5, beyond the default bound of 2.8. The draw
        // happens even for a line without an object.
        const float offset = random.Range(_minX, _maxX);
        if (GameObject* object = line.Transform.Get()) {
            Transform& transform = object->GetTransform();
            transform.SetLocalPosition(transform.LocalPosition() + glm::vec3(offset, 0.0f, 0.0f));
        }
        // A draw of 1 sets the flag and nothing here clears it, so a line the content already
        // marks as reversed stays reversed.
        if (random.Range(0, 2) == 1) {
            line.IsReverse = true;
        }
    }
}

ColliderShape DangerLines::ShapeAfter(const BoxCollider& box, float seconds) const {
    ColliderShape shape = box.WorldShape();
    for (const LaserData& line : _lasers) {
        const GameObject* object = line.Transform.Get();
        if (!object || !IsWithin(box.Owner(), *object)) {
            continue;
        }
        const GameObject* parent = object->Parent();
        // Local x follows the parent's right axis in the world, or the world's x axis for a line
        // without a parent. The first line that contains the box decides; a box under no line is
        // returned where it stands.
        const glm::vec3 along = parent ? parent->GetTransform().Right() : glm::vec3(1.0f, 0.0f, 0.0f);
        shape.Center += along * ((line.IsReverse ? -_speed : _speed) * seconds);
        break;
    }
    return shape;
}

void DangerLines::OnTick() {
    DangerController::OnTick();
    if (!IsReady()) {
        return;
    }
    const float step = _speed * GetScene().GetTime().DeltaTime();
    for (LaserData& line : _lasers) {
        GameObject* object = line.Transform.Get();
        if (!object) {
            continue;
        }
        Transform& transform = object->GetTransform();
        glm::vec3 position = transform.LocalPosition();
        position.x += line.IsReverse ? -step : step;
        transform.SetLocalPosition(position);
        // The bounds are checked after the move and the position is not clamped. With a step of
        // 0.05, a line at 2.79 goes to 2.84, is reversed and returns to 2.79 on the next tick. A
        // bound sets a direction instead of toggling it, so a line far outside keeps heading
        // inward.
        if (position.x < _minX) {
            line.IsReverse = false;
        }
        if (position.x > _maxX) {
            line.IsReverse = true;
        }
    }
}

} // namespace roomfall
