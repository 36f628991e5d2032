#pragma once

#include "analytics/MemoryAnalytics.h"
#include "audio/GlobalAudio.h"
#include "content/ContentLibrary.h"
#include "input/PointerInput.h"
#include "random/Random.h"
#include "scene/ComponentRegistry.h"
#include "scene/SceneServices.h"
#include "store/SqliteSettingsStore.h"

#include <cstdint>
#include <memory>

namespace roomfall {

// Everything a scene reaches outside itself, kept in memory: a registry for the caller to fill, an
// empty content library, an in-memory store, analytics that only record, a seeded random source,
// the pointer and silent audio. Tests and benchmarks build scenes by code on it.
class InMemoryServices {
public:
    explicit InMemoryServices(std::uint64_t seed = 1)
        : _content(ContentLibrary::Empty()), _store(SqliteSettingsStore::InMemory()), _random(seed) {}

    ComponentRegistry& Registry() { return _registry; }
    SettingsStore& Store() { return *_store; }
    MemoryAnalytics& Analytics() { return _analytics; }
    Random& Rng() { return _random; }
    PointerInput& Pointer() { return _pointer; }
    GlobalAudio& Audio() { return _audio; }

    SceneServices Services() { return Services(*_content); }
    // The same services over a content library of the caller's, which must outlive the scene.
    SceneServices Services(const ContentLibrary& content) {
        return {_registry, content, *_store, _analytics, _random, _pointer, _audio};
    }

private:
    ComponentRegistry _registry;
    std::unique_ptr<ContentLibrary> _content;
    std::unique_ptr<SqliteSettingsStore> _store;
    MemoryAnalytics _analytics;
    Random _random;
    PointerInput _pointer;
    GlobalAudio _audio;
};

} // namespace roomfall
