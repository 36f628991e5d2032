#pragma once

#include "scene/Component.h"

#include <glm/vec4.hpp>
#include <string>

namespace roomfall {

class TypeBuilder;

// Text that stands at its object's world position, such as the rank shown over a door. It always
// faces the screen, centred on the point, and is `_size` world units tall, so it shrinks with
// distance like the world around it. It understands the same colour, size and icon tags as labels
// on the canvas (a size tag is in world units here too). It is drawn over the 3D picture, always
// readable, unless it is depth tested: then it belongs to the scene, as a mark on the floor does,
// and what stands nearer the camera hides it.
class WorldText final : public Component {
public:
    static void Describe(TypeBuilder& type);

    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    glm::vec4 Color() const { return _color; }
    void SetColor(glm::vec4 color) { _color = color; }
    float Size() const { return _size; }
    void SetSize(float size) { _size = size; }
    bool DepthTested() const { return _depthTested; }
    void SetDepthTested(bool tested) { _depthTested = tested; }

private:
    std::string _text;
    glm::vec4 _color{1.0f};
    float _size = 0.5f;
    bool _depthTested = false;
};

} // namespace roomfall
