#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class AudioSource;
class GameObject;
class TypeBuilder;

// The tunnel that carries a room down onto a fork door. Its first audio source is the sound of
// the descent, its second the sound of docking: Connect, called when the tunnel has docked,
// stops the one and starts the other. A tunnel with fewer sources plays what it has.
//
// The tunnel swings round as it comes down, so the colliders that hold the player between its
// sides (`_walls`, switched off in the template) stand only once it has docked: on the way down
// they would sweep the player across the fork. Once the player has walked through it into the
// room, the fork behind is cleared away; `_rearGate` (also off in the template) then closes the
// tunnel's back, so nobody walks out over the empty place where the fork stood.
class RoomTunnel : public Behaviour {
public:
    static void Describe(TypeBuilder& type);

    void Connect();
    // Shuts the tunnel's back, where it docked.
    void CloseBehind();

protected:
    // Collects the audio sources on the tunnel's own object, in their order there.
    void OnStart() override;

private:
    Ref<GameObject> _walls;
    Ref<GameObject> _rearGate;
    std::vector<Ref<AudioSource>> _audio;
};

} // namespace roomfall
