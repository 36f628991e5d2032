#pragma once

#include <cstddef>
#include <epoxy/gl.h>

namespace roomfall {

// Points a vertex input at a field of the elements of the bound array buffer and switches it on.
inline void EnableVertexAttribute(GLuint location, GLint components, GLsizei stride, std::size_t offset,
                                  GLenum type = GL_FLOAT, GLboolean normalized = GL_FALSE) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, type, normalized, stride,
                          reinterpret_cast<const void*>(offset));
}

} // namespace roomfall
