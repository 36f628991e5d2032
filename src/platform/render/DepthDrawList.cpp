/*
 * Pairs an ImGui draw list with a vector of depths, whose length marks how many vertices already
 * have one.
 */
#include "render/DepthDrawList.h"

#include <imgui.h>

namespace roomfall {

DepthDrawList::DepthDrawList(const ImDrawListSharedData* shared)
    : _list(std::make_unique<ImDrawList>(shared)) {
}

DepthDrawList::~DepthDrawList() = default;

void DepthDrawList::Begin() {
    _list->_ResetForNewFrame();
    _list->PushTextureID(ImGui::GetIO().Fonts->TexID);
    _list->PushClipRectFullScreen();
    _depths.clear();
}

void DepthDrawList::SetDepth(float depth) {
    // Resizing fills only the new places: with 4 depths and 10 vertices, the last six get this
    // depth.
    _depths.resize(static_cast<std::size_t>(_list->VtxBuffer.Size), depth);
}

} // namespace roomfall
