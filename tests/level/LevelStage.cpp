/*
 * Sets up the smallest scene a level controller can be tested in: a bar with its block, a name
 * label and the controller, with their references filled in by field name.
 */
#include "level/LevelStage.h"

#include "level/LevelBar.h"
#include "level/LevelController.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiRect.h"
#include "vocabulary/RoomData.h"

namespace roomfall {

LevelStage AddSwitchedOffLevel(Scene& scene, std::optional<glm::vec2> blockSize) {
    GameObject& bar = scene.CreateObject("LevelBar");
    GameObject& block = bar.AddChild("Block");
    auto& rect = block.AddComponent<UiRect>();
    if (blockSize) {
        rect.SetSize(*blockSize);
    }
    block.AddComponent<Image>();
    LevelBar& levelBar = bar.AddComponent<LevelBar>();
    FieldOf<Ref<UiRect>>(scene, levelBar, "_block") = &rect;
    TextLabel& name = scene.CreateObject("LevelName").AddComponent<TextLabel>();
    GameObject& object = scene.CreateObject("Level");
    // Switched off before the controller is added, so that a caller can still fill in its fields
    // before the object is activated.
    object.SetActive(false);
    LevelController& level = object.AddComponent<LevelController>();
    FieldOf<Ref<LevelBar>>(scene, level, "_bar") = &levelBar;
    FieldOf<Ref<TextLabel>>(scene, level, "_levelName") = &name;
    return {level, levelBar, name};
}

} // namespace roomfall
