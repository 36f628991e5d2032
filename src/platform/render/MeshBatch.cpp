/*
 * Sorts the scene's enabled mesh renderers into lists by mesh kind, opacity and flatness, then
 * draws each non-empty list with one instanced call. The constructor uploads each kind's fixed
 * geometry once and records the vertex layout in a vertex array; Draw refills the lists each
 * frame, and DrawInstances copies them one at a time into the kind's instance buffer. Opaque lists
 * go first with depth writes on, see-through ones after them with blending. Construction, drawing
 * and destruction all need the same GL context current.
 */
#include "render/MeshBatch.h"

#include "graphics/MeshRenderer.h"
#include "render/MeshGeometry.h"
#include "render/VertexAttribute.h"
#include "scene/Scene.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace roomfall {

namespace {

// Locations 0 and 1 advance per vertex, 2 to 7 per instance. The normal goes through the inverse
// transpose of the model matrix so it stays perpendicular to the surface under uneven scaling; its
// length may change, so the fragment shader normalises it.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;
layout(location = 7) in float aEmission;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec4 vColor;
out float vEmission;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vNormal = transpose(inverse(mat3(model))) * aNormal;
    vColor = aColor;
    vEmission = aEmission;
    gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

// Light is 0.3 at least, up to 0.2 more the further the normal points up, and up to 0.55 from the
// directional light. A face pointing straight up gets about 0.3 + 0.2 + 0.55 * 0.87 = 0.98, one
// pointing straight down 0.3. Emission 1 replaces all of that with full colour.
constexpr const char* FragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in float vEmission;
uniform vec3 uLightDirection;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 normal = normalize(vNormal);
    float diffuse = max(dot(normal, uLightDirection), 0.0);
    float sky = 0.5 + 0.5 * normal.y;
    vec3 light = mix(vec3(0.3 + 0.2 * sky + 0.55 * diffuse), vec3(1.0), vEmission);
    outColor = vec4(vColor.rgb * light, vColor.a);
}
)";

// Toward the light: from above, a little left and from the camera's side of the level.
const glm::vec3 LightDirection = glm::normalize(glm::vec3(-0.35f, 1.0f, -0.45f));

// How far a flat mark's depth is pulled toward the camera: by its depth slope (for floors seen
// at a grazing angle) and by two of the depth buffer's smallest steps.
constexpr float MarkSlopeOffset = -1.0f;
constexpr float MarkDepthStepOffset = -2.0f;

// A mesh's own height along its local y before its object's scale.
float LocalHeight(MeshKind mesh) {
    // These heights must match the meshes that MeshGeometry builds: the box and sphere span -0.5
    // to 0.5, the cylinder and capsule -1 to 1. A wrong value here would sort objects into the
    // wrong list.
    switch (mesh) {
    case MeshKind::Box:
    case MeshKind::Sphere:
        return 1.0f;
    case MeshKind::Cylinder:
    case MeshKind::Capsule:
        return 2.0f;
    case MeshKind::Plane:
        return 0.0f;
    }
    return 1.0f;
}

// These must agree with the layout locations in VertexShader. The model matrix fills four of them,
// 2 to 5, one per column.
constexpr GLuint ModelLocation = 2;
constexpr GLuint ColorLocation = 6;
constexpr GLuint EmissionLocation = 7;

} // namespace

MeshBatch::MeshBatch(ShaderDialect dialect)
    : _shader(dialect, "mesh", VertexShader, FragmentShader),
      _viewProjection(_shader.Uniform("uViewProjection")),
      _lightDirection(_shader.Uniform("uLightDirection")) {
    for (int index = 0; index < MeshKindCount; ++index) {
        KindBuffers& kind = _kinds[static_cast<std::size_t>(index)];
        const MeshGeometry geometry = MeshGeometry::Build(static_cast<MeshKind>(index));
        kind.IndexCount = static_cast<GLsizei>(geometry.Indices.size());
        glGenVertexArrays(1, &kind.VertexArray);
        glBindVertexArray(kind.VertexArray);

        glGenBuffers(1, &kind.Vertices);
        glBindBuffer(GL_ARRAY_BUFFER, kind.Vertices);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.Vertices.size() * sizeof(MeshVertex)),
                     geometry.Vertices.data(), GL_STATIC_DRAW);
        EnableVertexAttribute(0, 3, sizeof(MeshVertex), offsetof(MeshVertex, Position));
        EnableVertexAttribute(1, 3, sizeof(MeshVertex), offsetof(MeshVertex, Normal));

        glGenBuffers(1, &kind.Indices);
        // The vertex array remembers the element buffer bound while it is bound itself, so this
        // has to come after glBindVertexArray.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, kind.Indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(geometry.Indices.size() * sizeof(std::uint16_t)),
                     geometry.Indices.data(), GL_STATIC_DRAW);

        glGenBuffers(1, &kind.Instances);
        // The attribute pointers below capture this buffer's name although it has no storage yet.
        // DrawInstances later refills the same buffer, so the layout never has to be set again.
        glBindBuffer(GL_ARRAY_BUFFER, kind.Instances);
        for (GLuint column = 0; column < 4; ++column) {
            EnableVertexAttribute(ModelLocation + column, 4, sizeof(Instance),
                                  offsetof(Instance, Model) + column * sizeof(glm::vec4));
            // A divisor of 1 steps the attribute once per instance instead of once per vertex.
            glVertexAttribDivisor(ModelLocation + column, 1);
        }
        EnableVertexAttribute(ColorLocation, 4, sizeof(Instance), offsetof(Instance, Color));
        glVertexAttribDivisor(ColorLocation, 1);
        EnableVertexAttribute(EmissionLocation, 1, sizeof(Instance), offsetof(Instance, Emission));
        glVertexAttribDivisor(EmissionLocation, 1);
    }
    glBindVertexArray(0);
}

MeshBatch::~MeshBatch() {
    for (KindBuffers& kind : _kinds) {
        glDeleteBuffers(1, &kind.Instances);
        glDeleteBuffers(1, &kind.Indices);
        glDeleteBuffers(1, &kind.Vertices);
        glDeleteVertexArrays(1, &kind.VertexArray);
    }
}

bool MeshBatch::IsFlatMark(MeshKind mesh, const glm::mat4& model) {
    // The second column is the local y axis in world space, so its length is the scale along it,
    // whatever the rotation. A cylinder scaled by 0.04 is 0.08 thick and counts as a mark; at 0.06
    // it is 0.12 and does not. A plane has height 0 and is a mark at any finite scale.
    return glm::length(glm::vec3(model[1])) * LocalHeight(mesh) <= MarkThickness;
}

int MeshBatch::Draw(const Scene& scene, const glm::mat4& viewProjection) {
    for (KindBuffers& kind : _kinds) {
        // Clearing keeps the vectors' capacity, so a steady scene needs no new allocations each
        // frame.
        kind.Opaque.clear();
        kind.OpaqueMarks.clear();
        kind.SeeThrough.clear();
        kind.SeeThroughMarks.clear();
    }
    scene.ForEachComponentOfFinalType<MeshRenderer>([&](const MeshRenderer& renderer) {
        if (!renderer.Enabled()) {
            return;
        }
        KindBuffers& kind = _kinds.at(static_cast<std::size_t>(renderer.Mesh()));
        const glm::vec4 color = renderer.DrawnColor();
        const glm::mat4 model = renderer.GetTransform().WorldMatrix();
        const bool mark = IsFlatMark(renderer.Mesh(), model);
        std::vector<Instance>& list = color.a < 1.0f ? (mark ? kind.SeeThroughMarks : kind.SeeThrough)
                                                     : (mark ? kind.OpaqueMarks : kind.Opaque);
        list.push_back({model, color, renderer.DrawnEmission()});
    });

    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(_lightDirection, 1, glm::value_ptr(LightDirection));
    int drawCalls = 0;
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawCalls += DrawPass(&KindBuffers::Opaque, &KindBuffers::OpaqueMarks);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // See-through instances are still tested against the opaque depth but write none, so they
    // cannot hide one another. They blend in order of kind and then of the scene walk, not by
    // distance.
    glDepthMask(GL_FALSE);
    drawCalls += DrawPass(&KindBuffers::SeeThrough, &KindBuffers::SeeThroughMarks);
    // The mask also governs depth clears: left off, the next frame's clear would keep the old
    // depth.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    return drawCalls;
}

int MeshBatch::DrawPass(std::vector<Instance> KindBuffers::*solids,
                        std::vector<Instance> KindBuffers::*marks) {
    int drawCalls = 0;
    for (KindBuffers& kind : _kinds) {
        drawCalls += DrawInstances(kind, kind.*solids);
    }
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(MarkSlopeOffset, MarkDepthStepOffset);
    for (KindBuffers& kind : _kinds) {
        drawCalls += DrawInstances(kind, kind.*marks);
    }
    // The offset is GL state that outlives this call, so it is reset to keep later drawing from
    // being shifted.
    glPolygonOffset(0.0f, 0.0f);
    glDisable(GL_POLYGON_OFFSET_FILL);
    return drawCalls;
}

int MeshBatch::DrawInstances(KindBuffers& kind, const std::vector<Instance>& instances) {
    if (instances.empty()) {
        return 0;
    }
    glBindVertexArray(kind.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, kind.Instances);
    // A kind's lists share this buffer in turn. Giving it fresh storage for each list leaves the
    // data of earlier draws intact for the GPU.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    glDrawElementsInstanced(GL_TRIANGLES, kind.IndexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(instances.size()));
    return 1;
}

} // namespace roomfall
