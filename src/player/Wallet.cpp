#include "player/Wallet.h"

#include "flow/CounterLabels.h"
#include "flow/SavedProgress.h"
#include "flow/SceneContract.h"
#include "platform/scene/Scene.h"
#include "platform/store/SettingsStore.h"
#include "presentation/PlayerView.h"

namespace roomfall {

float Wallet::Cash() const {
    return _scene.Services().Store.GetFloat(PlayerCashKey);
}

float Wallet::Bio() const {
    return _scene.Services().Store.GetFloat(PlayerBioKey);
}

void Wallet::EarnCash(float amount) {
    SetCash(Cash() + amount);
}

void Wallet::SpendCash(float amount) {
    SetCash(Cash() - amount);
}

void Wallet::EarnBio(float amount) {
    SetBio(Bio() + amount);
}

void Wallet::SpendBio(float amount) {
    SetBio(Bio() - amount);
}

void Wallet::SetCash(float cash) {
    _scene.Services().Store.SetFloat(PlayerCashKey, cash);
    ShowCounters(_scene, Tags::CashCount, cash);
    if (PlayerView* view = _scene.FindObjectOfType<PlayerView>(true)) {
        view->ShowCash(cash);
    }
}

void Wallet::SetBio(float bio) {
    _scene.Services().Store.SetFloat(PlayerBioKey, bio);
    ShowCounters(_scene, Tags::BioCount, bio);
    if (PlayerView* view = _scene.FindObjectOfType<PlayerView>(true)) {
        view->ShowBio(bio);
    }
}

} // namespace roomfall
