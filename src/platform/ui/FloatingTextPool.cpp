/*
 * Lends labels from a first-in, first-out queue to routines that move and fade them. Fill makes
 * the copies, Show takes the front one and starts Rise on it, and Rise puts it at the back of the
 * queue when its time is up. A second list keeps a reference to each label, so that DestroyAll
 * also reaches those in flight, which the queue no longer holds.
 */
#include "ui/FloatingTextPool.h"

#include "graphics/Camera.h"
#include "random/Random.h"
#include "scene/Behaviour.h"
#include "scene/GameObject.h"
#include "scene/Scene.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace roomfall {

void FloatingTextPool::Fill(Scene& scene, const TextLabel& model, GameObject& parent, int count) {
    for (int label = 0; label < count; ++label) {
        GameObject& copy = scene.Instantiate(model.Owner(), &parent);
        copy.SetActive(false);
        copy.SetSiblingIndex(0);
        _idle.emplace_back(copy.GetComponent<TextLabel>());
        _all.push_back(_idle.back());
    }
}

Ref<TextLabel> FloatingTextPool::Show(Behaviour& host, GameObject& target, std::string text,
                                      std::optional<glm::vec4> color, float speed, float duration,
                                      float scaleModifier) {
    if (_idle.empty()) {
        return {};
    }
    Ref<TextLabel> label = _idle.front();
    _idle.pop_front();
    // A label destroyed elsewhere tests false here. It has already left the queue, so it is
    // dropped for good and the caller gets an empty reference.
    if (label) {
        host.StartRoutine(Rise(host, *this, label, Ref<GameObject>(target), std::move(text), color, speed,
                               duration, scaleModifier));
    }
    return label;
}

void FloatingTextPool::DestroyAll(Scene& scene) {
    for (const Ref<TextLabel>& label : _all) {
        if (label) {
            scene.Destroy(label->Owner());
        }
    }
    _all.clear();
    _idle.clear();
}

Routine FloatingTextPool::Rise(Behaviour& host, FloatingTextPool& pool, Ref<TextLabel> label,
                               Ref<GameObject> target, std::string text, std::optional<glm::vec4> color,
                               float speed, float duration, float scaleModifier) {
    Scene& scene = host.GetScene();
    label->SetText(std::move(text));
    if (color) {
        label->SetColor(*color);
    }
    GameObject& object = label->Owner();
    object.SetActive(true);
    Transform& transform = object.GetTransform();
    // Kept so that the end of the flight can restore it; otherwise each reuse of the label would
    // multiply its scale by the modifier again.
    const glm::vec3 scale = transform.LocalScale();
    transform.SetLocalScale(scale * scaleModifier);

    Random& random = scene.Services().Rng;
    glm::vec2 direction;
    direction.x = random.Range(-1.0f, 1.0f);
    // The lower bound of 0.2 makes every flight go upward and keeps the vector from having zero
    // length, which normalize could not handle.
    direction.y = random.Range(0.2f, 1.0f);
    direction = glm::normalize(direction);

    Ref<UiRect> rect = object.GetComponent<UiRect>();
    // Without a living target, a UiRect or a main camera, the label is not repositioned and starts
    // from where it already is.
    if (const Camera* camera = Camera::Main(scene); target && rect && camera) {
        const Transform& placed = target->GetTransform();
        const glm::vec3 head = placed.Position() + glm::vec3(0.0f, placed.LossyScale().y, 0.0f);
        rect->SetScreenPosition(glm::vec2(camera->WorldToScreen(head)));
    }
    for (float t = 0.0f; t < duration;) {
        co_await NextPhysicsTick{};
        // The label may be destroyed while the routine is suspended. `object` and `transform`
        // refer to its object, so this test must come before any further use of them.
        if (!label) {
            co_return;
        }
        t += scene.GetTime().DeltaTime();
        if (rect) {
            rect->SetScreenPosition(rect->ScreenPosition() + direction * speed);
        }
        if (color) {
            const glm::vec4 endColor(color->r, color->g, color->b, 0.0f);
            const glm::vec4 current = label->Color();
            // The blend starts from the current colour, so the fade compounds: with a duration of
            // 1 and ticks of 0.25, an alpha of 1 goes to 0.75, 0.375, 0.094 and then 0.
            label->SetColor(current + (endColor - current) * std::clamp(t / duration, 0.0f, 1.0f));
        }
    }
    object.SetActive(false);
    transform.SetLocalScale(scale);
    pool._idle.push_back(label);
}

} // namespace roomfall
