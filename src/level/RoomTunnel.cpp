/*
 * Switches a tunnel's colliders and sounds at two moments, docking and closing its back; both
 * calls skip whatever object or sound is not there, and Connect finds sounds only after OnStart
 * has collected them.
 */
#include "level/RoomTunnel.h"

#include "platform/audio/AudioSource.h"
#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace roomfall {

void RoomTunnel::Describe(TypeBuilder& type) {
    type.Field("_walls", &RoomTunnel::_walls).Field("_rearGate", &RoomTunnel::_rearGate);
}

void RoomTunnel::OnStart() {
    // Emptied first, so that starting twice cannot list a source twice and shift the positions
    // Connect goes by.
    _audio.clear();
    for (const auto& component : Owner().Components()) {
        if (auto* source = dynamic_cast<AudioSource*>(component.get())) {
            _audio.emplace_back(source);
        }
    }
}

void RoomTunnel::Connect() {
    if (GameObject* walls = _walls.Get()) {
        walls->SetActive(true);
    }
    if (AudioSource* descent = _audio.size() > 0 ? _audio[0].Get() : nullptr) {
        descent->Stop();
    }
    if (AudioSource* docking = _audio.size() > 1 ? _audio[1].Get() : nullptr) {
        docking->Play();
    }
}

void RoomTunnel::CloseBehind() {
    if (GameObject* gate = _rearGate.Get()) {
        gate->SetActive(true);
    }
}

} // namespace roomfall
