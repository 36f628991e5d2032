#include "platform/graphics/MeshRenderer.h"

#include "platform/scene/ComponentRegistry.h"

namespace roomfall {

void MeshRenderer::Describe(TypeBuilder& type) {
    type.Field("_mesh", &MeshRenderer::_mesh, {"Box", "Sphere", "Cylinder", "Capsule", "Plane"})
        .Field("_color", &MeshRenderer::_color);
}

} // namespace roomfall
