#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace roomfall {

class AudioSource;

// The tunnel that carries a room down onto a fork door. Its first audio source is the sound of
// the descent, its second the sound of docking: Connect, called when the tunnel has docked,
// stops the one and starts the other. A tunnel with fewer sources plays what it has.
class RoomTunnel : public Behaviour {
public:
    void Connect();

protected:
    // Collects the audio sources on the tunnel's own object, in their order there.
    void OnStart() override;

private:
    std::vector<Ref<AudioSource>> _audio;
};

} // namespace roomfall
