/*
 * Draws ImGui geometry with one shader and one vertex array. Both Draw overloads run Begin, which
 * sets up the shared state, then DrawCommands, which uploads a list and issues its commands, then
 * End. They differ in the depth test and in the source of the depth attribute: a constant for UI
 * data, a buffer with one value per vertex for a DepthDrawList.
 */
#include "render/DrawListRenderer.h"

#include "render/DepthDrawList.h"
#include "render/VertexAttribute.h"

#include <cstdint>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <imgui.h>

namespace roomfall {

namespace {

// The orthographic projection leaves w at 1, so the depth written over z passes the perspective
// divide unchanged and is already the normalised device depth.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
    gl_Position.z = aDepth;
}
)";

constexpr const char* FragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 outColor;
void main() {
    outColor = vColor * texture(uTexture, vUv);
}
)";

// Must equal the location of aDepth in the vertex shader.
constexpr GLuint DepthLocation = 3;

} // namespace

DrawListRenderer::DrawListRenderer(ShaderDialect dialect, ImFontAtlas& atlas)
    : _shader(dialect, "ui", VertexShader, FragmentShader), _projection(_shader.Uniform("uProjection")),
      _texture(_shader.Uniform("uTexture")) {
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The pixel rows are packed without padding, so this overrides any wider row alignment set
    // earlier.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The atlas carries the GL texture name as an ImTextureID, which DrawCommands casts back when
    // it binds a command's texture.
    atlas.SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_fontTexture)));
    // Frees the atlas's copy of the pixels, so it has to follow the upload, and the pointer is
    // dead from here on.
    atlas.ClearTexData();

    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    // The vertex array remembers this binding, while the array buffer is remembered only through
    // the attribute calls that follow it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    EnableVertexAttribute(0, 2, sizeof(ImDrawVert), offsetof(ImDrawVert, pos));
    EnableVertexAttribute(1, 2, sizeof(ImDrawVert), offsetof(ImDrawVert, uv));
    // The colour is four normalised bytes, so 255 reaches the shader as 1.0.
    EnableVertexAttribute(2, 4, sizeof(ImDrawVert), offsetof(ImDrawVert, col), GL_UNSIGNED_BYTE, GL_TRUE);
    // The depths come from a buffer of their own, and only for a list that has them.
    glGenBuffers(1, &_depths);
    glBindBuffer(GL_ARRAY_BUFFER, _depths);
    EnableVertexAttribute(DepthLocation, 1, sizeof(float), 0);
    glDisableVertexAttribArray(DepthLocation);
    glBindVertexArray(0);
}

// Deleting GL objects needs the context that owns them to be current.
DrawListRenderer::~DrawListRenderer() {
    glDeleteBuffers(1, &_depths);
    glDeleteBuffers(1, &_indices);
    glDeleteBuffers(1, &_vertices);
    glDeleteVertexArrays(1, &_vertexArray);
    glDeleteTextures(1, &_fontTexture);
}

int DrawListRenderer::Draw(const ImDrawData& data, glm::ivec2 targetSize) {
    glDisable(GL_DEPTH_TEST);
    Begin(targetSize);
    // The enabled flag belongs to the vertex array, so this must come after Begin has bound it.
    // With the array off, every vertex reads the constant set next.
    glDisableVertexAttribArray(DepthLocation);
    glVertexAttrib1f(DepthLocation, 0.0f);
    int drawCalls = 0;
    for (int listIndex = 0; listIndex < data.CmdListsCount; ++listIndex) {
        drawCalls += DrawCommands(*data.CmdLists[listIndex], targetSize);
    }
    End();
    return drawCalls;
}

int DrawListRenderer::Draw(const DepthDrawList& list, glm::ivec2 targetSize) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Shapes in the list can then overlap without hiding one another, whatever their depths.
    glDepthMask(GL_FALSE);
    Begin(targetSize);
    // Every vertex needs a depth, so SetDepth must have been called after the last shape was
    // added; otherwise this buffer is shorter than the vertex buffer.
    const std::span<const float> depths = list.Depths();
    glBindBuffer(GL_ARRAY_BUFFER, _depths);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(depths.size_bytes()), depths.data(),
                 GL_STREAM_DRAW);
    glEnableVertexAttribArray(DepthLocation);
    const int drawCalls = DrawCommands(list.List(), targetSize);
    glDisableVertexAttribArray(DepthLocation);
    End();
    // The mask also governs depth clears, so leaving it off would stop the next one from working.
    glDepthMask(GL_TRUE);
    return drawCalls;
}

void DrawListRenderer::Begin(glm::ivec2 targetSize) {
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that the target keeps its coverage: alpha 0.5 over an
    // opaque pixel gives 0.5 + 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    _shader.Use();
    // Target pixels with y down onto clip space.
    const glm::mat4 projection = glm::ortho(0.0f, static_cast<float>(targetSize.x),
                                            static_cast<float>(targetSize.y), 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(_projection, 1, GL_FALSE, glm::value_ptr(projection));
    glUniform1i(_texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
}

int DrawListRenderer::DrawCommands(const ImDrawList& list, glm::ivec2 targetSize) {
    // Needed even after Begin, because the depth overload leaves its depth buffer bound to this
    // target.
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.VtxBuffer.Size * sizeof(ImDrawVert)),
                 list.VtxBuffer.Data, GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.IdxBuffer.Size * sizeof(ImDrawIdx)),
                 list.IdxBuffer.Data, GL_STREAM_DRAW);
    int drawCalls = 0;
    for (const ImDrawCmd& command : list.CmdBuffer) {
        const ImVec4 clip = command.ClipRect;
        // Clip rectangles can come out empty or inverted, and a negative scissor size is a GL
        // error.
        if (command.ElemCount == 0 || clip.z <= clip.x || clip.w <= clip.y) {
            continue;
        }
        // The scissor box counts y from the bottom. In a target 600 high, a clip from y 100 to 250
        // starts at 600 - 250 = 350 and is 150 high.
        glScissor(static_cast<GLint>(clip.x), static_cast<GLint>(static_cast<float>(targetSize.y) - clip.w),
                  static_cast<GLsizei>(clip.z - clip.x), static_cast<GLsizei>(clip.w - clip.y));
        glBindTexture(GL_TEXTURE_2D,
                      static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
        // GL wants the start in bytes: index offset 6 with 16-bit indices is byte 12.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(command.IdxOffset * sizeof(ImDrawIdx)));
        ++drawCalls;
    }
    return drawCalls;
}

// Blending, the shader and the depth test setting stay as the draw left them.
void DrawListRenderer::End() {
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

} // namespace roomfall
