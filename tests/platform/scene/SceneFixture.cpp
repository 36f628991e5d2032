/*
 * Builds the scene on services constructed before it and leaves stepping to StepScene.
 */
#include "platform/scene/SceneFixture.h"

namespace roomfall {

SceneFixture::SceneFixture() : _scene(_services.Services()) {
}

void SceneFixture::StepFrames(int count, double delta) {
    StepScene(_scene, count, delta);
}

} // namespace roomfall
