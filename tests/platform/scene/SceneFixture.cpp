#include "platform/scene/SceneFixture.h"

namespace roomfall {

SceneFixture::SceneFixture()
    : _content(ContentLibrary::Empty()), _store(SqliteSettingsStore::InMemory()),
      _scene(SceneServices{_registry, *_content, *_store, _analytics, _random, _pointer, _audio}) {
}

void SceneFixture::StepFrames(int count, double delta) {
    for (int frame = 0; frame < count; ++frame) {
        _scene.Step(delta);
    }
}

} // namespace roomfall
