#include "platform/scene/SceneFixture.h"

namespace roomfall {

SceneFixture::SceneFixture()
    : _scene(_services.Services()) {}

void SceneFixture::StepFrames(int count, double delta) {
    for (int frame = 0; frame < count; ++frame) {
        _scene.Step(delta);
    }
}

} // namespace roomfall
