#pragma once

#include "graphics/MeshKind.h"
#include "render/ShaderProgram.h"

#include <array>
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace roomfall {

class Scene;

// Draws the scene's mesh renderers: one instanced draw call per mesh kind for the opaque ones
// and one per kind for the see-through ones, each split once more into solids and flat marks,
// however many objects there are. Each instance carries its world matrix, colour and emission;
// the shader lights it with one directional light and a sky-to-ground ambient, and an emitting
// instance toward its full colour.
//
// A flat mark is a mesh at most MarkThickness thick along its up axis: a disc or stripe on a
// floor, a pad, a target marker. Its faces lie on or a hair above the surface it marks, where the
// depth buffer cannot tell the two apart and the picture flickers as the camera moves. Marks are
// drawn with their depth pulled toward the camera by a few depth steps, so a mark always shows
// over the surface it lies on and content never has to guess a lift that would hold at every
// distance.
class MeshBatch {
public:
    explicit MeshBatch(ShaderDialect dialect);
    MeshBatch(const MeshBatch&) = delete;
    MeshBatch& operator=(const MeshBatch&) = delete;
    ~MeshBatch();

    // Draws into the bound framebuffer with depth testing; returns the draw calls issued.
    int Draw(const Scene& scene, const glm::mat4& viewProjection);

    // World units along the mesh's up axis.
    static constexpr float MarkThickness = 0.1f;
    // Whether a mesh of this kind under this world matrix is a flat mark.
    static bool IsFlatMark(MeshKind mesh, const glm::mat4& model);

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
        std::vector<Instance> OpaqueMarks;
        std::vector<Instance> SeeThrough;
        std::vector<Instance> SeeThroughMarks;
    };

    int DrawInstances(KindBuffers& kind, const std::vector<Instance>& instances);
    // The solids of every kind, then the marks of every kind with their depth pulled forward.
    int DrawPass(std::vector<Instance> KindBuffers::*solids, std::vector<Instance> KindBuffers::*marks);

    ShaderProgram _shader;
    GLint _viewProjection;
    GLint _lightDirection;
    std::array<KindBuffers, MeshKindCount> _kinds;
};

} // namespace roomfall
