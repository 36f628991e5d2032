#pragma once

#include "platform/scene/Ref.h"
#include "vocabulary/PickableDrop.h"

namespace roomfall {

class AudioSource;
class GameObject;

// One pickup that exists in the level: its kind, its scene object, the sound it plays on arrival
// and the amount it credits.
struct Pickable {
    PIckableType Type = PIckableType::Cash;
    Ref<GameObject> Transform;
    Ref<AudioSource> Sound;
    float Value = 1.0f;
};

} // namespace roomfall
