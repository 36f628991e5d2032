/*
 * Keeps a running average of the frame time and prints it with two counts in an ImGui window, so
 * it must run between ImGui's NewFrame and Render.
 */
#include "render/FrameOverlay.h"

#include <imgui.h>

namespace roomfall {

void FrameOverlay::Draw(double frameSeconds, int drawCalls, std::size_t objects) {
    // The first frame seeds the average; later ones weigh a tenth, so 20 ms after a steady 10 ms
    // gives 11 ms.
    _smoothedSeconds = _smoothedSeconds <= 0.0 ? frameSeconds : _smoothedSeconds * 0.9 + frameSeconds * 0.1;
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f));
    ImGui::SetNextWindowBgAlpha(0.6f);
    const ImGuiWindowFlags flags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav;
    if (ImGui::Begin("Frame", nullptr, flags)) {
        ImGui::Text("%.1f fps", _smoothedSeconds > 0.0 ? 1.0 / _smoothedSeconds : 0.0);
        ImGui::Text("%.2f ms frame", _smoothedSeconds * 1000.0);
        ImGui::Text("%d draw calls", drawCalls);
        ImGui::Text("%zu objects", objects);
    }
    // ImGui wants End even when Begin returned false.
    ImGui::End();
}

} // namespace roomfall
