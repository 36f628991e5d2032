#pragma once

namespace roomfall {

class AnalyticsSink;
class ComponentRegistry;
class GlobalAudio;
class PointerInput;
class Random;
class SettingsStore;

// What the scene's behaviours reach outside the scene. Everything here outlives scene reloads.
struct SceneServices {
    const ComponentRegistry& Registry;
    SettingsStore& Store;
    AnalyticsSink& Analytics;
    Random& Rng;
    PointerInput& Pointer;
    GlobalAudio& Audio;
};

} // namespace roomfall
