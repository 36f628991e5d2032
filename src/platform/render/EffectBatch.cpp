/*
 * Turns the scene's enabled lines and particles into world-space triangles and draws them
 * together. Draw recovers the camera's axes and position from the view matrix, AddLines and
 * AddParticles use them to face each quad to the camera, and AddQuad appends the vertices. The
 * shared vertex vector is refilled on each Draw and carries nothing from one call to the next.
 */
#include "render/EffectBatch.h"

#include "graphics/LineRenderer.h"
#include "graphics/ParticleEffect.h"
#include "render/VertexAttribute.h"
#include "scene/Scene.h"

#include <cstddef>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace roomfall {

namespace {

constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The distance is 0 at the quad's centre and 1 at the middle of its sides. Coverage is full up to
// 0.5, half at 0.75 and zero from 1 on, so the quad's corners vanish. Line bands pass the centre
// at every vertex and stay solid.
constexpr const char* FragmentShader = R"(
in vec2 vCorner;
in vec4 vColor;
layout(location = 0) out vec4 outColor;
void main() {
    float distanceFromCentre = length(vCorner - vec2(0.5)) * 2.0;
    float coverage = 1.0 - smoothstep(0.5, 1.0, distanceFromCentre);
    outColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

} // namespace

EffectBatch::EffectBatch(ShaderDialect dialect)
    : _shader(dialect, "effect", VertexShader, FragmentShader),
      _viewProjection(_shader.Uniform("uViewProjection")) {
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glGenBuffers(1, &_buffer);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    EnableVertexAttribute(0, 3, sizeof(Vertex), offsetof(Vertex, Position));
    EnableVertexAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, Corner));
    EnableVertexAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, Color));
    glBindVertexArray(0);
}

EffectBatch::~EffectBatch() {
    glDeleteBuffers(1, &_buffer);
    glDeleteVertexArrays(1, &_vertexArray);
}

int EffectBatch::Draw(const Scene& scene, const glm::mat4& view, const glm::mat4& viewProjection) {
    _vertices.clear();
    // The camera's axes in the world are the rows of the view rotation.
    const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
    const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
    // A view matrix maps p to R * p + t, so the camera, which maps to zero, sits at -transpose(R)
    // * t. This holds while the view has no scale. An unrotated camera at (0, 0, 5) has t = (0, 0,
    // -5).
    const glm::vec3 cameraPosition = -glm::transpose(glm::mat3(view)) * glm::vec3(view[3]);
    // Lines go in first, so particles blend over them where both pass the depth test.
    AddLines(scene, cameraPosition);
    AddParticles(scene, right, up);
    // With nothing to show, no GL state is touched.
    if (_vertices.empty()) {
        return 0;
    }
    _shader.Use();
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Effects must not hide one another through the depth buffer. The depth test itself is not set
    // here, so the caller's setting applies.
    glDepthMask(GL_FALSE);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(_vertices.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    return 1;
}

void EffectBatch::AddLines(const Scene& scene, glm::vec3 cameraPosition) {
    scene.ForEachComponentOfFinalType<LineRenderer>([&](const LineRenderer& line) {
        if (!line.Enabled()) {
            return;
        }
        // Starting at 1 and looking back makes a line of no points or one point yield nothing,
        // with no unsigned subtraction from a zero count.
        for (std::size_t index = 1; index < line.PositionCount(); ++index) {
            const glm::vec3 from = line.WorldPosition(index - 1);
            const glm::vec3 to = line.WorldPosition(index);
            // The band's width lies across the segment and across the view toward it.
            const glm::vec3 across = glm::cross(to - from, cameraPosition - (from + to) * 0.5f);
            const float length = glm::length(across);
            // The product is zero when the two points coincide or the segment points straight at
            // the camera; no width direction exists then, and dividing would give invalid corners.
            if (length <= 0.0f) {
                continue;
            }
            // Half the width goes to each side: a width of 0.2 moves the corners 0.1 off the
            // segment.
            const glm::vec3 side = across / length * (line.Width() * 0.5f);
            const glm::vec3 corners[4] = {from - side, from + side, to + side, to - side};
            AddQuad(corners, line.Color(), false);
        }
    });
}

void EffectBatch::AddParticles(const Scene& scene, glm::vec3 right, glm::vec3 up) {
    scene.ForEachComponentOfFinalType<ParticleEffect>([&](const ParticleEffect& effect) {
        if (!effect.Enabled()) {
            return;
        }
        for (const Particle& particle : effect.Particles()) {
            const float half = effect.SizeOf(particle) * 0.5f;
            const glm::vec3 p = particle.Position;
            // Lower left, lower right, upper right, upper left: the same order as RoundCorners, so
            // each position gets its matching corner value.
            const glm::vec3 corners[4] = {p - (right + up) * half, p + (right - up) * half,
                                          p + (right + up) * half, p - (right - up) * half};
            AddQuad(corners, effect.ColorOf(particle), true);
        }
    });
}

void EffectBatch::AddQuad(const glm::vec3 (&corners)[4], glm::vec4 color, bool round) {
    static constexpr glm::vec2 RoundCorners[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    // Two triangles share the diagonal from corner 0 to corner 2, so callers must pass the corners
    // in order around the edge; a crossed order would fold the quad.
    for (int index : {0, 1, 2, 0, 2, 3}) {
        _vertices.push_back({corners[index], round ? RoundCorners[index] : glm::vec2(0.5f), color});
    }
}

} // namespace roomfall
