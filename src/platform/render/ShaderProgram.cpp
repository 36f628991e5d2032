/*
 * Builds a GL program from two shader bodies. Each body gets its dialect's header from Source, is
 * compiled, and both stages are then linked. A failure at any step deletes the objects made so far
 * and throws with the driver's log, so a constructed object holds a linked program until its
 * destructor deletes it.
 */
#include "render/ShaderProgram.h"

#include "render/RenderError.h"

namespace roomfall {

namespace {

// The reported length counts the closing null character, so the buffer has room for the whole log.
// A length of zero still yields a string of one character.
std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        std::string log = InfoLog(shader, false);
        // The log belongs to the shader, so it is read before the deletion.
        glDeleteShader(shader);
        throw RenderError(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                          " shader does not compile: " + log);
    }
    return shader;
}

} // namespace

// The version line has to come before any other code. ES also gets a float precision, since its
// fragment stage has no default one.
std::string ShaderProgram::Source(ShaderDialect dialect, std::string_view body) {
    std::string source =
        dialect == ShaderDialect::Es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
    source += body;
    return source;
}

ShaderProgram::ShaderProgram(ShaderDialect dialect, std::string_view name, std::string_view vertexBody,
                             std::string_view fragmentBody) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, Source(dialect, vertexBody), name);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, Source(dialect, fragmentBody), name);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the finished vertex shader
        // is released here.
        glDeleteShader(vertex);
        throw;
    }
    _program = glCreateProgram();
    glAttachShader(_program, vertex);
    glAttachShader(_program, fragment);
    glLinkProgram(_program);
    // Attached shaders are only marked for deletion and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(_program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        std::string log = InfoLog(_program, true);
        glDeleteProgram(_program);
        throw RenderError(std::string(name) + " shader does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() {
    glDeleteProgram(_program);
}

} // namespace roomfall
