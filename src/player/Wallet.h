#pragma once

namespace roomfall {

class Scene;

// The player's cash and bio, kept in the settings store. Everyone who earns or spends goes through
// here, so the two store keys have a single writer and every counter on screen follows each change:
// the counters tagged for the currency and the player's own HUD counters. Callers check the balance
// before they spend.
class Wallet {
public:
    explicit Wallet(Scene& scene) : _scene(scene) {}

    float Cash() const;
    float Bio() const;
    void EarnCash(float amount);
    void SpendCash(float amount);
    void EarnBio(float amount);
    void SpendBio(float amount);

private:
    void SetCash(float cash);
    void SetBio(float bio);

    Scene& _scene;
};

} // namespace roomfall
