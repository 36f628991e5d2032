#pragma once

namespace roomfall {

class Scene;

// The player's cash and bio, kept in the settings store. Everyone who earns or spends goes through
// here, so the two store keys have a single writer and every counter on screen follows each change:
// the active counters tagged for the currency (the game screen and the menu each carry a pair) and
// the player's own HUD counters, each showing the balance rounded down. Callers check the balance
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
    // Shows both balances as the store holds them, as a scene comes up.
    void ShowBalances() const;

private:
    void SetCash(float cash);
    void SetBio(float bio);
    void ShowCash(float cash) const;
    void ShowBio(float bio) const;

    Scene& _scene;
};

} // namespace roomfall
