#pragma once

#include "scene/Component.h"

#include <cstddef>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

namespace roomfall {

class TypeBuilder;

// A strip of straight segments through a list of points, drawn as a flat band of the given
// width that faces the camera: beams, lightning, aiming lines. The points are set by code; they
// are world positions, or positions relative to the object when `_worldSpace` is off.
class LineRenderer final : public Component {
public:
    static void Describe(TypeBuilder& type);

    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    bool WorldSpace() const { return _worldSpace; }

    std::size_t PositionCount() const { return _positions.size(); }
    // Grows with points at the origin or drops the last points.
    void SetPositionCount(std::size_t count) { _positions.resize(count); }
    // Index must be below the position count.
    void SetPosition(std::size_t index, glm::vec3 position) { _positions.at(index) = position; }
    void SetPositions(std::span<const glm::vec3> positions) {
        _positions.assign(positions.begin(), positions.end());
    }
    // A point in world space; index must be below the position count.
    glm::vec3 WorldPosition(std::size_t index) const;

private:
    float _width = 0.1f;
    glm::vec4 _color{1.0f};
    bool _worldSpace = true;
    std::vector<glm::vec3> _positions;
};

} // namespace roomfall
