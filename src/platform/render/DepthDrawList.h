#pragma once

#include <memory>
#include <span>
#include <vector>

struct ImDrawList;
struct ImDrawListSharedData;

namespace roomfall {

// A draw list of flat shapes that belong to the 3D scene, such as marks on the floor: each vertex
// carries a depth (the camera's normalised device depth, -1 at the near plane to 1 at the far
// one), so the renderer hides what lies behind the meshes already drawn. Shapes go into List() as
// into any draw list; SetDepth then gives its depth to every vertex added since it was last called.
class DepthDrawList {
public:
    // The shared data of the UI context the list is drawn with.
    explicit DepthDrawList(const ImDrawListSharedData* shared);
    DepthDrawList(const DepthDrawList&) = delete;
    DepthDrawList& operator=(const DepthDrawList&) = delete;
    ~DepthDrawList();

    // Empties the list for a new frame, once the UI context's frame has begun: the whole target
    // as the clip rectangle, the font atlas as the texture.
    void Begin();
    ImDrawList& List() { return *_list; }
    const ImDrawList& List() const { return *_list; }
    void SetDepth(float depth);
    // One depth per vertex of the list.
    std::span<const float> Depths() const { return _depths; }

private:
    std::unique_ptr<ImDrawList> _list;
    std::vector<float> _depths;
};

} // namespace roomfall
