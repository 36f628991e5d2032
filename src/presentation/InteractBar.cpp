/*
 * Stays visible only as long as it is fed: every feed cancels the pending hide and books a new
 * one.
 */
#include "presentation/InteractBar.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace roomfall {

void InteractBar::Describe(TypeBuilder& type) {
    // DisableBar is registered by name because Invoke and CancelInvoke refer to it by that string;
    // the names must stay equal.
    type.Field("_bar", &InteractBar::_bar)
        .Required()
        .Method("DisableBar", &InteractBar::DisableBar)
        .TimedCall("DisableBar");
}

bool InteractBar::IsBarDone(float value) {
    _bar->Owner().SetActive(true);
    CancelInvoke("DisableBar");
    _bar->SetFillAmount(value);
    Invoke("DisableBar", HideDelay);
    return _bar->FillAmount() >= 1.0f;
}

void InteractBar::DisableBar() {
    _bar->Owner().SetActive(false);
}

} // namespace roomfall
