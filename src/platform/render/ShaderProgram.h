#pragma once

#include "render/ShaderDialect.h"

#include <epoxy/gl.h>
#include <string>
#include <string_view>

namespace roomfall {

// A linked vertex and fragment shader. The sources are bodies without a version line, written
// in the part of GLSL 3.30 and GLSL ES 3.00 that the two share (inputs and outputs with explicit
// locations, no built-ins that only one of them has); the version line and the default precision
// are put in front for the dialect of the context.
class ShaderProgram {
public:
    // Throws RenderError with the driver's log when a stage does not compile or the program does
    // not link.
    ShaderProgram(ShaderDialect dialect, std::string_view name, std::string_view vertexBody,
                  std::string_view fragmentBody);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    // The full source of a stage as the driver gets it.
    static std::string Source(ShaderDialect dialect, std::string_view body);

    void Use() const { glUseProgram(_program); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(_program, name); }

private:
    GLuint _program = 0;
};

} // namespace roomfall
