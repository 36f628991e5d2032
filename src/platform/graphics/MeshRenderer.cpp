/*
 * Blends the drawn colour and emission toward white by one shared flash value; the stored ones
 * stay untouched, so a flash of 0 restores the plain look.
 */
#include "graphics/MeshRenderer.h"

#include "scene/ComponentRegistry.h"

#include <algorithm>
#include <glm/common.hpp>

namespace roomfall {

void MeshRenderer::Describe(TypeBuilder& type) {
    type.Field("_mesh", &MeshRenderer::_mesh, {"Box", "Sphere", "Cylinder", "Capsule", "Plane"})
        .Field("_color", &MeshRenderer::_color)
        .Field("_emission", &MeshRenderer::_emission)
        .Within(0.0, 1.0);
}

void MeshRenderer::SetFlash(float flash) {
    _flash = std::clamp(flash, 0.0f, 1.0f);
}

glm::vec4 MeshRenderer::DrawnColor() const {
    // At flash 0.5 a channel of 0.2 is drawn as 0.6.
    return {glm::mix(glm::vec3(_color), glm::vec3(1.0f), _flash), _color.a};
}

float MeshRenderer::DrawnEmission() const {
    return glm::mix(_emission, 1.0f, _flash);
}

} // namespace roomfall
