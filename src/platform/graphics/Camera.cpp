#include "graphics/Camera.h"

#include "input/ScreenSpace.h"
#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

#include <algorithm>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/trigonometric.hpp>

namespace roomfall {

void Camera::Describe(TypeBuilder& type) {
    type.Field("_fieldOfView", &Camera::_fieldOfView)
        .Within(1, 179)
        .Field("_nearClip", &Camera::_nearClip)
        .Field("_farClip", &Camera::_farClip);
}

Camera* Camera::Main(const Scene& scene) {
    Camera* main = nullptr;
    scene.ForEachComponentOfFinalType<Camera>([&](Camera& camera) {
        // The null check keeps the first match when several cameras carry the tag.
        if (!main && camera.Enabled() && camera.Owner().CompareTag(MainCameraTag)) {
            main = &camera;
        }
    });
    return main;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::inverse(cameraToWorld);
}

glm::vec2 Camera::ScreenSize() const {
    return InScene() ? GetScene().ScreenSize() : glm::vec2(ScreenWidth, ScreenHeight);
}

glm::mat4 Camera::ProjectionMatrix() const {
    glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(_fieldOfView), ScreenWidth / ScreenHeight, _nearClip, _farClip);
    // Another screen shape shows at least the reference screen's view around the same middle:
    // more of the world at the reference's pixels per unit on a taller or wider screen, the world
    // smaller on a screen too short or too narrow to hold that view. The reference screen's
    // factors are exactly 1.
    const glm::vec2 screen = ScreenSize();
    const float fit = std::min({1.0f, screen.x / ScreenWidth, screen.y / ScreenHeight});
    const glm::vec2 stretch = glm::vec2(ScreenWidth, ScreenHeight) / screen * fit;
    projection[0][0] *= stretch.x;
    projection[1][1] *= stretch.y;
    return projection;
}

glm::vec3 Camera::WorldToScreen(glm::vec3 worldPoint) const {
    const glm::vec2 screen = ScreenSize();
    glm::vec4 view = ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    glm::vec4 clip = ProjectionMatrix() * view;
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return {(ndc.x + 1.0f) * 0.5f * screen.x, (ndc.y + 1.0f) * 0.5f * screen.y, view.z};
}

ScreenRay Camera::ScreenPointToRay(glm::vec2 screenPoint) const {
    const glm::vec2 screen = ScreenSize();
    glm::mat4 clipToWorld = glm::inverse(ProjectionMatrix() * ViewMatrix());
    glm::vec2 ndc(screenPoint.x / screen.x * 2.0f - 1.0f, screenPoint.y / screen.y * 2.0f - 1.0f);
    glm::vec4 nearPoint = clipToWorld * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = clipToWorld * glm::vec4(ndc, 1.0f, 1.0f);
    glm::vec3 origin = glm::vec3(nearPoint) / nearPoint.w;
    glm::vec3 end = glm::vec3(farPoint) / farPoint.w;
    return {origin, glm::normalize(end - origin)};
}

} // namespace roomfall
