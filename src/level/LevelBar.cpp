/*
 * Lays out copies of a template block and recolours them as the player moves along the chain.
 * SetRoomCount must run first, because it fills the blocks and their states, two lists that share
 * one index; before that, Show ignores each number as out of range.
 */
#include "level/LevelBar.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiRect.h"

namespace roomfall {

void LevelBar::Describe(TypeBuilder& type) {
    type.Field("_colorComplete", &LevelBar::_colorComplete)
        .Field("_colorCurrent", &LevelBar::_colorCurrent)
        .Field("_colorFork", &LevelBar::_colorFork)
        .Field("_spacing", &LevelBar::_spacing)
        .Within(0, 100)
        .Field("_block", &LevelBar::_block);
}

void LevelBar::SetRoomCount(int count) {
    // Without a block to copy the row stays empty; the level plays on without it.
    const UiRect* blockRect = _block.Get();
    if (!blockRect) {
        return;
    }
    GameObject& block = blockRect->Owner();
    block.SetActive(false);
    const UiRect& rect = *blockRect;
    const glm::vec2 start = rect.AnchoredPosition();
    const float step = rect.Size().x + _spacing;
    for (int index = 0; index < count; ++index) {
        GameObject& copy = GetScene().Instantiate(block, &Owner());
        auto& copyRect = *copy.GetComponent<UiRect>();
        // Offsets are centred on the template. With 5 blocks, a width of 20 and a spacing of 4,
        // the step is 24 and the offsets are -48, -24, 0, 24 and 48.
        const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * step;
        copyRect.SetAnchoredPosition({start.x + offset, start.y});
        // The chain starts with a fork at index 0, so odd indices are rooms.
        if (index % 2 == 1) {
            copyRect.SetSize({rect.Size().x, rect.Size().y * RoomBlockHeightFactor});
        }
        copy.SetActive(true);
        _blocks.emplace_back(copy.GetComponent<Image>());
        _states.push_back(BlockState::Ahead);
    }
}

void LevelBar::NextRoom(int num) {
    if (num % 2 == 0) {
        Show(num, BlockState::Fork, _colorFork);
    } else {
        Show(num, BlockState::Current, _colorCurrent);
    }
}

void LevelBar::RoomDone(int num) {
    // The caller's count has already moved past the room: entering place 1 makes it 2, so
    // RoomDone(2) colours block 1.
    Show(num - 1, BlockState::Complete, _colorComplete);
}

void LevelBar::Show(int num, BlockState state, const glm::vec4& color) {
    if (num < 0 || num >= static_cast<int>(_blocks.size())) {
        return;
    }
    const auto index = static_cast<std::size_t>(num);
    // The state is recorded even if the block's image is gone.
    _states[index] = state;
    if (Image* block = _blocks[index].Get()) {
        block->SetColor(color);
    }
}

} // namespace roomfall
