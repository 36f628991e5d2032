#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class Image;
class PlayerController;
class TypeBuilder;

// The red edge of the screen that flashes when the player is hurt. It watches the player's
// health: every frame in which it is lower than the frame before lights the edge at full strength,
// and the edge fades out over `_seconds` of real time, so a hit just before a pause or the end
// screen still fades. A heal, a new level's full health or a new player lights nothing.
//
// The edge is drawn by the images of this object's children: each keeps its own colour, its
// alpha scaled by the flash's strength, and the children are switched off while the edge is dark.
class HurtFlash : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    // Lights the edge at full strength.
    void Flash();
    // 1 at a hurt down to 0 when the edge is dark.
    float Strength() const;

protected:
    void OnEnterScene() override;
    void OnStart() override;
    void OnTick() override;

private:
    struct Edge {
        Ref<Image> Picture;
        float Alpha;
    };

    void WatchPlayer();
    void Show(float strength);

    float _seconds = 0.45f;

    std::vector<Edge> _edges;
    Ref<PlayerController> _player;
    float _lastHealth = 0.0f;
    float _left = 0.0f;
};

} // namespace roomfall
