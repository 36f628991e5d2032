#include "presentation/HealthBar.h"

#include "platform/graphics/Camera.h"
#include "platform/math/NumberText.h"
#include "platform/random/Random.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "player/PlayerController.h"

#include <glm/geometric.hpp>
#include <utility>

namespace roomfall {

void HealthBar::Describe(TypeBuilder& type) {
    type.Field("_healText", &HealthBar::_healText).Field("_bar", &HealthBar::_bar);
}

void HealthBar::OnStart() {
    _player = GetScene().FindObjectOfType<PlayerController>();
    if (!_healText) {
        return;
    }
    GameObject* hudRoot = &Owner();
    while (hudRoot->Parent()) {
        hudRoot = hudRoot->Parent();
    }
    for (int index = 0; index < HealTextCount; ++index) {
        GameObject& copy = GetScene().Instantiate(_healText->Owner(), hudRoot);
        copy.SetActive(false);
        // First among the HUD's children, so the texts fly behind the bars and buttons.
        copy.SetSiblingIndex(0);
        _healTextPool.emplace_back(copy.GetComponent<TextLabel>());
    }
}

void HealthBar::RestoreHealth(float value) {
    _bar->SetValue(_bar->Value() + value);
    if (_bar->Value() < _bar->MaxValue() && value > 0.0f && _healText && _player) {
        std::string text = "+";
        text += ShortestText(value);
        StartRoutine(InfoText(Ref<GameObject>(_player->Owner()), std::move(text), 2.0f, 3.0f, 1.0f));
    }
}

void HealthBar::ChangeHealth(float value) {
    _bar->SetValue(value);
}

void HealthBar::SetMaxHealth(float value) {
    _bar->SetMaxValue(value);
}

float HealthBar::HP() const {
    return _bar->Value();
}

float HealthBar::MaxHP() const {
    return _bar->MaxValue();
}

Routine HealthBar::InfoText(Ref<GameObject> target, std::string text, float speed, float duration,
                            float scaleModifer) {
    if (_healTextPool.empty()) {
        co_return;
    }
    float elapsed = 0.0f;
    Ref<TextLabel> label = _healTextPool.front();
    _healTextPool.erase(_healTextPool.begin());
    label->SetText(std::move(text));
    GameObject& object = label->Owner();
    object.SetActive(true);
    Transform& transform = object.GetTransform();
    const glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale(scale * scaleModifer);

    Random& random = GetScene().Services().Rng;
    const float x = random.Range(-1.0f, 1.0f);
    const float y = random.Range(0.2f, 1.0f);
    const glm::vec2 direction = glm::normalize(glm::vec2(x, y));

    UiRect& rect = *object.GetComponent<UiRect>();
    if (const Camera* camera = Camera::Main(GetScene()); camera && target) {
        const Transform& targetTransform = target->GetTransform();
        const glm::vec3 head =
            targetTransform.Position() + glm::vec3(0.0f, 1.0f, 0.0f) * targetTransform.LossyScale().y;
        rect.SetScreenPosition(glm::vec2(camera->WorldToScreen(head)));
    }
    while (elapsed < duration) {
        co_await NextPhysicsTick{};
        elapsed += GetScene().GetTime().DeltaTime();
        rect.SetScreenPosition(rect.ScreenPosition() + direction * speed);
    }
    object.SetActive(false);
    transform.SetLocalScale(scale);
    _healTextPool.push_back(label);
}

} // namespace roomfall
