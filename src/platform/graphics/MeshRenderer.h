#pragma once

#include "graphics/MeshKind.h"
#include "scene/Component.h"

#include <glm/vec4.hpp>

namespace roomfall {

class TypeBuilder;

// Draws one of the built-in meshes in a flat colour at its object's world position, rotation and
// scale, lit by the renderer's light. A colour with alpha below 1 is drawn see-through. An
// emission above 0 lets the mesh glow: at 1 it shows its full colour on every side, unshaded,
// as a lamp or a laser beam does. A flash above 0 (a moment's highlight, such as a hit, set while
// playing and never read from content) lifts the drawn colour and glow toward a plain white by
// that share.
class MeshRenderer final : public Component {
public:
    static void Describe(TypeBuilder& type);

    MeshKind Mesh() const { return _mesh; }
    void SetMesh(MeshKind mesh) { _mesh = mesh; }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float Emission() const { return _emission; }
    void SetEmission(float emission) { _emission = emission; }
    float Flash() const { return _flash; }
    // Held within 0 to 1.
    void SetFlash(float flash);
    // The colour and emission as drawn, the flash included.
    glm::vec4 DrawnColor() const;
    float DrawnEmission() const;

private:
    MeshKind _mesh = MeshKind::Box;
    glm::vec4 _color{1.0f};
    float _emission = 0.0f;
    float _flash = 0.0f;
};

} // namespace roomfall
