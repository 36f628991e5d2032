/*
 * Describes the settable fields and resolves stored points to world space; the points themselves
 * are not described.
 */
#include "graphics/LineRenderer.h"

#include "scene/ComponentRegistry.h"
#include "scene/Transform.h"

namespace roomfall {

void LineRenderer::Describe(TypeBuilder& type) {
    type.Field("_width", &LineRenderer::_width)
        .Field("_color", &LineRenderer::_color)
        .Field("_worldSpace", &LineRenderer::_worldSpace);
}

glm::vec3 LineRenderer::WorldPosition(std::size_t index) const {
    // `at` throws std::out_of_range for an index past the end.
    glm::vec3 position = _positions.at(index);
    return _worldSpace ? position : GetTransform().TransformPoint(position);
}

} // namespace roomfall
