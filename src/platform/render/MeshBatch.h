#pragma once

#include "platform/graphics/MeshKind.h"
#include "platform/render/ShaderProgram.h"

#include <array>
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace roomfall {

class Scene;

// Draws the scene's mesh renderers: one instanced draw call per mesh kind for the opaque ones
// and one per kind for the see-through ones, however many objects there are. Each instance
// carries its world matrix, colour and emission; the shader lights it with one directional light
// and a sky-to-ground ambient, and an emitting instance toward its full colour.
class MeshBatch {
public:
    explicit MeshBatch(ShaderDialect dialect);
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;
    ~MeshBatch();

    // Draws into the bound framebuffer with depth testing; returns the draw calls issued.
    int Draw(const Scene& scene, const glm::mat4& viewProjection);

private:
    struct Instance {
        glm::mat4 Model;
        glm::vec4 Color;
        float Emission;
    };
    struct KindBuffers {
        GLuint VertexArray = 0;
        GLuint Vertices = 0;
        GLuint Indices = 0;
        GLuint Instances = 0;
        GLsizei IndexCount = 0;
        std::vector<Instance> Opaque;
        std::vector<Instance> SeeThrough;
    };

    int DrawInstances(KindBuffers& kind, const std::vector<Instance>& instances);

    ShaderProgram _shader;
    GLint _viewProjection;
    GLint _lightDirection;
    std::array<KindBuffers, MeshKindCount> _kinds;
};

} // namespace roomfall
