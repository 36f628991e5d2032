/*
 * Instantiates the referenced template under the component's owner on creation, then resets the
 * copy's local position and rotation.
 */
#include "content/TemplateInstance.h"

#include "scene/ComponentRegistry.h"
#include "scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

namespace roomfall {

void TemplateInstance::Describe(TypeBuilder& type) {
    type.Field("_template", &TemplateInstance::_template).Required();
}

void TemplateInstance::OnCreate() {
    GameObject& copy = GetScene().Instantiate(*_template, &Owner());
    copy.SetSiblingIndex(0);
    copy.GetTransform().SetLocalPosition(glm::vec3(0.0f));
    // glm::quat takes w first, so this is the identity; scale is not reset.
    copy.GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

} // namespace roomfall
