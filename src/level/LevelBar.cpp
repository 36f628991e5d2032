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
        .Within(0, 100);
}

void LevelBar::SetRoomCount(int count) {
    GameObject& block = Owner().Child(0);
    block.SetActive(false);
    const UiRect& rect = *block.GetComponent<UiRect>();
    const glm::vec2 start = rect.AnchoredPosition();
    const float step = rect.Size().x + _spacing;
    for (int index = 0; index < count; ++index) {
        GameObject& copy = GetScene().Instantiate(block, &Owner());
        auto& copyRect = *copy.GetComponent<UiRect>();
        const float offset = (static_cast<float>(index) - static_cast<float>(count - 1) * 0.5f) * step;
        copyRect.SetAnchoredPosition({start.x + offset, start.y});
        if (index % 2 == 1) {
            copyRect.SetSize({rect.Size().x, rect.Size().y * RoomBlockHeightFactor});
        }
        copy.SetActive(true);
        _blocks.emplace_back(copy.GetComponent<Image>());
    }
}

void LevelBar::NextRoom(int num) {
    if (Image* block = Block(num)) {
        block->SetColor(num % 2 == 0 ? _colorFork : _colorCurrent);
    }
}

void LevelBar::RoomDone(int num) {
    if (Image* block = Block(num - 1)) {
        block->SetColor(_colorComplete);
    }
}

Image* LevelBar::Block(int num) const {
    if (num < 0 || num >= static_cast<int>(_blocks.size())) {
        return nullptr;
    }
    return _blocks[static_cast<std::size_t>(num)].Get();
}

} // namespace roomfall
