#pragma once

namespace roomfall {

class AnalyticsSink;
class ComponentRegistry;
class ContentLibrary;
class GlobalAudio;
class PointerInput;
class Random;
class SettingsStore;

// What the scene's behaviours reach outside the scene. Everything here outlives scene reloads.
struct SceneServices {
    const ComponentRegistry& Registry;
    const ContentLibrary& Content;
    SettingsStore& Store;
    AnalyticsSink& Analytics;
    Random& Rng;
    PointerInput& Pointer;
    GlobalAudio& Audio;
};

} // namespace roomfall
