#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class GameObject;
class TypeBuilder;

// The game screen: its pause control, the in-level shop panel and its closing, and pausing by
// time scale.
class GameCanvas final : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    GameObject* Shop() const { return _shop.Get(); }
    // 0 pauses the game, 1 resumes it.
    void Pause(float time);
    // Hides the shop panel: its close control. The shop zone that opened it resumes the game.
    void CloseShop();

protected:
    void OnStart() override;

private:
    Ref<GameObject> _pauseButton;
    Ref<GameObject> _shop;
};

} // namespace roomfall
