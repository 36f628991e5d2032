#pragma once

#include "render/ShaderProgram.h"

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace roomfall {

class Scene;

// Draws the scene's line renderers and particle effects, unlit and blended, as camera-facing
// quads built on the CPU into one buffer: a single draw call for all of them. Line bands are
// solid; particles are soft round spots.
class EffectBatch {
public:
    explicit EffectBatch(ShaderDialect dialect);
    EffectBatch(const EffectBatch&) = delete;
    EffectBatch& operator=(const EffectBatch&) = delete;
    ~EffectBatch();

    // Draws over the meshes already in the bound framebuffer, tested against their depth but
    // not writing it; returns the draw calls issued.
    int Draw(const Scene& scene, const glm::mat4& view, const glm::mat4& viewProjection);

private:
    struct Vertex {
        glm::vec3 Position;
        glm::vec2 Corner; // 0 to 1 across a particle; the centre for line bands
        glm::vec4 Color;
    };

    void AddLines(const Scene& scene, glm::vec3 cameraPosition);
    void AddParticles(const Scene& scene, glm::vec3 right, glm::vec3 up);
    void AddQuad(const glm::vec3 (&corners)[4], glm::vec4 color, bool round);

    ShaderProgram _shader;
    GLint _viewProjection;
    GLuint _vertexArray = 0;
    GLuint _buffer = 0;
    std::vector<Vertex> _vertices;
};

} // namespace roomfall
