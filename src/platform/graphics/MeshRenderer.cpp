/*
 * Describes the mesh, colour and glow fields to the component registry.
 */
#include "platform/graphics/MeshRenderer.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void MeshRenderer::Describe(TypeBuilder& type) {
    // The names follow the order of MeshKind, from Box = 0 to Plane = 4.
    type.Field("_mesh", &MeshRenderer::_mesh, {"Box", "Sphere", "Cylinder", "Capsule", "Plane"})
        .Field("_color", &MeshRenderer::_color)
        .Field("_emission", &MeshRenderer::_emission)
        .Within(0.0, 1.0);
}

} // namespace roomfall
