#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace roomfall {

class Image;
class TypeBuilder;

// How long the player has stood at a fork door or a shop zone. Callers keep the running value and
// feed it every frame; the bar shows it and hides itself 0.1 s after the last feed.
class InteractBar : public Behaviour {
public:
    static constexpr float HideDelay = 0.1f;

    static void Describe(TypeBuilder& type);

    // Shows the bar filled to `value` (held within 0 to 1); true once it is full.
    bool IsBarDone(float value);
    void DisableBar();

protected:
    // The bar starts hidden.
    void OnStart() override { DisableBar(); }

private:
    Ref<Image> _bar;
};

} // namespace roomfall
