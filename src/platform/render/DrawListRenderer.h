#pragma once

#include "render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/vec2.hpp>

struct ImDrawData;
struct ImDrawList;
struct ImFontAtlas;

namespace roomfall {

class DepthDrawList;

// Draws the UI's draw lists with the renderer's own shader, the same on desktop GL and GL ES:
// textured, coloured triangles in target pixels, cut by each command's clip rectangle. A list whose
// vertices carry depths is tested against the depth the meshes left. It owns the font atlas
// texture.
class DrawListRenderer {
public:
    // Builds the atlas, uploads it and hands its texture to the atlas.
    DrawListRenderer(ShaderDialect dialect, ImFontAtlas& atlas);
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;
    ~DrawListRenderer();

    // Draws over the bound framebuffer, blended, with no depth test; returns the draw calls issued.
    int Draw(const ImDrawData& data, glm::ivec2 targetSize);
    // Draws over the bound framebuffer, blended, hidden where the depth buffer holds something
    // nearer, without writing depth; returns the draw calls issued.
    int Draw(const DepthDrawList& list, glm::ivec2 targetSize);

private:
    void Begin(glm::ivec2 targetSize);
    int DrawCommands(const ImDrawList& list, glm::ivec2 targetSize);
    void End();

    ShaderProgram _shader;
    GLint _projection;
    GLint _texture;
    GLuint _fontTexture = 0;
    GLuint _vertexArray = 0;
    GLuint _vertices = 0;
    GLuint _indices = 0;
    GLuint _depths = 0;
};

} // namespace roomfall
