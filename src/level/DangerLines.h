#pragma once

#include "level/DangerController.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class GameObject;
class TypeBuilder;

// Sliding laser lines: each line starts at a drawn offset along its parent's x axis within
// [`_minX`, `_maxX`] and a drawn heading, then slides along x at the hazard's speed in units per
// second, turning back once it has passed a bound. A line that starts beyond a bound first
// travels back inside. The boxes are tested before the lines move.
class DangerLines : public DangerController {
public:
    // One line and whether it slides toward −x.
    struct LaserData {
        static void Describe(TypeBuilder& type);

        Ref<GameObject> Transform;
        bool IsReverse = false;
    };

    static void Describe(TypeBuilder& type);

    void Init() override;
    // The box slid on with its line, toward the bound the line is heading for; the turn at a
    // bound is not foreseen.
    ColliderShape ShapeAfter(const BoxCollider& box, float seconds) const override;

protected:
    void OnTick() override;

private:
    std::vector<LaserData> _lasers;
    float _minX = -2.8f;
    float _maxX = 2.8f;
};

} // namespace roomfall
