#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

#include <glm/vec4.hpp>
#include <vector>

namespace roomfall {

class Image;
class TypeBuilder;
class UiRect;

// The HUD row of blocks that shows the level's chain: one block per place, forks and rooms in
// turn, rooms taller than forks. The place the player stands in takes the current colour (forks
// their own), and a room whose task is over the complete colour.
class LevelBar : public Behaviour {
public:
    static constexpr float RoomBlockHeightFactor = 1.5f;

    // What a block shows: a place not reached yet (the template's colour), a fork reached (the
    // fork colour), a room entered whose task goes on (the current colour), a room whose task is
    // over (the complete colour).
    enum class BlockState { Ahead, Fork, Current, Complete };

    static void Describe(TypeBuilder& type);

    // Hides the template block (`_block`) and lays out `count` copies
    // of it in a row centred on the template, in chain order.
    void SetRoomCount(int count);
    // The player has entered place `num`.
    void NextRoom(int num);
    // The room entered last, the one before place `num`, is done.
    void RoomDone(int num);

    const std::vector<Ref<Image>>& Blocks() const { return _blocks; }
    // The state of each block, in chain order.
    const std::vector<BlockState>& BlockStates() const { return _states; }

private:
    // Gives block `num` a state and its colour; a number past either end of the row changes
    // nothing.
    void Show(int num, BlockState state, const glm::vec4& color);

    glm::vec4 _colorComplete{1.0f};
    glm::vec4 _colorCurrent{1.0f};
    glm::vec4 _colorFork{1.0f};
    // The gap between two blocks of the row, in screen pixels.
    float _spacing = 4.0f;
    // The block that each block of the row is copied from.
    Ref<UiRect> _block;
    std::vector<Ref<Image>> _blocks;
    std::vector<BlockState> _states;
};

} // namespace roomfall
