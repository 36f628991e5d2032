#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace roomfall {

class CharacterView;
class GameObject;
class TypeBuilder;

// The base of a character's behaviour. On creation it can dress the character at random (one
// head, body and legs, and one time in five an extra) and pick one of its weapon models, and it
// finds the character's view on the same object.
class CharacterController : public Behaviour {
public:
    // One character in this many is dressed with an extra.
    static constexpr int ExtraOneIn = 5;

    static void Describe(TypeBuilder& type);

protected:
    CharacterController() = default;

    void OnCreate() override;

    // The layers the character targets.
    std::uint32_t Mask() const { return static_cast<std::uint32_t>(_mask); }
    // The parent of the character's weapon models.
    GameObject& WeaponContainer() const;
    CharacterView& View() const;

private:
    // Hides every child of `parent` and shows one at random.
    void PickOneChild(GameObject* parent);

    int _mask = 0;
    Ref<GameObject> _weaponContainer;
    bool _isUseRandomsSkin = false;
    bool _isUseRandomsWeapon = false;
    Ref<GameObject> _heads;
    Ref<GameObject> _bodies;
    Ref<GameObject> _legs;
    Ref<GameObject> _extras;
    Ref<CharacterView> _view;
};

} // namespace roomfall
