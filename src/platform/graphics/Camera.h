#pragma once

#include "graphics/ScreenRay.h"
#include "scene/Component.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace roomfall {

class Scene;
class TypeBuilder;

// A perspective view of the world from its object's position along the object's forward (+z),
// with the object's up (+y) upward and its right (+x) to the right of the picture. It projects
// onto its scene's game screen (540 x 960 unless a window gives it another shape), so a world
// point lands on the same screen pixel in a window of any size and in a run with no window at
// all. The field of view is that of the reference screen's 960-pixel height. A screen of another
// shape shows at least the reference screen's view around the same middle: a taller one (a 9:20
// phone) shows more of the world above and below at the same pixels per world unit, a wider one
// more at the sides, and a landscape one shows the world smaller, so the reference's view from
// top to bottom still fits its height, with more at the sides.
//
// View space keeps the world's axes (x right, y up, z forward): the world is left-handed, so the
// projection maps view z forward to depth instead of mirroring the picture.
class Camera final : public Component {
public:
    static constexpr std::string_view MainCameraTag = "MainCamera";

    static void Describe(TypeBuilder& type);

    // The first active and enabled camera, in creation order, whose object is tagged
    // "MainCamera"; nullptr when there is none.
    static Camera* Main(const Scene& scene);

    // Vertical field of view in degrees, over the reference screen's height.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
    float NearClip() const { return _nearClip; }
    float FarClip() const { return _farClip; }

    // World to view space: the inverse of the object's world position and rotation (its scale
    // plays no part).
    glm::mat4 ViewMatrix() const;
    // View to clip space for the game screen's shape; depth runs from -1 at the near plane to 1 at
    // the far plane.
    glm::mat4 ProjectionMatrix() const;
    // The screen it projects onto: its scene's, or the reference 540 x 960 outside a scene.
    glm::vec2 ScreenSize() const;

    // The game-screen pixel (origin bottom-left, y up) a world point is seen at, in x and y; z is
    // the point's distance in front of the camera along its forward, negative behind it.
    glm::vec3 WorldToScreen(glm::vec3 worldPoint) const;
    // The ray from the near plane through a game-screen pixel.
    ScreenRay ScreenPointToRay(glm::vec2 screenPoint) const;

private:
    float _fieldOfView = 60.0f;
    float _nearClip = 0.3f;
    float _farClip = 1000.0f;
};

} // namespace roomfall
