/*
 * Turns a pair of shader bodies into a linked program, taking it from the current GlProgramCache
 * when that has one and otherwise compiling, linking and storing it there. Both routes replace
 * program_ only once the new program is ready, so a failed Build leaves the old one in use.
 */
#include "engine/render/opengl/GlShader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/opengl/GlProgramCache.h"

namespace engine {
namespace {

// The compiler's or linker's message for a shader or a program.
template <class GetIv, class GetLog>
std::string InfoLog(GLuint object, GetIv getIv, GetLog getLog) {
    GLint len = 0;
    getIv(object, GL_INFO_LOG_LENGTH, &len);
    // At least one zeroed byte is kept, so an object without a message yields an empty string.
    std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
    getLog(object, len, nullptr, log.data());
    return log.data();
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view body) {
    // GLSL wants the version line before any other code, so the prelude goes in front of the body.
    const std::string source = GlShader::Prelude() + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader " + std::string(name) +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " did not compile: " + InfoLog(shader, glGetShaderiv, glGetShaderInfoLog));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

std::string GlShader::EsPrelude() {
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

std::string GlShader::Prelude() {
#ifdef LANESPLIT_GLES
    return EsPrelude();
#else
    return "#version 330 core\n";
#endif
}

bool GlShader::Build(std::string_view name, std::string_view vertexBody,
                     std::string_view fragmentBody) {
    name_ = name;
    vertexBody_ = vertexBody;
    fragmentBody_ = fragmentBody;
    GlProgramCache* cache = GlProgramCache::Current();
    if (cache && cache->enabled()) {
        if (const GLuint cached = cache->Load(vertexBody, fragmentBody)) {
            if (program_) glDeleteProgram(program_);
            program_ = cached;
            return true;
        }
    }
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody);
    // The fragment stage is skipped when the vertex stage failed, so only the first failure is
    // logged.
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // The hint takes effect at the next link, so it has to be set before glLinkProgram for Store
    // to get a binary.
    if (cache && cache->enabled())
        glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
    glLinkProgram(program);
    // GL only marks attached shaders for deletion; they go when the program does, so no path below
    // has to free them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader " + std::string(name) +
                   " did not link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog));
        glDeleteProgram(program);
        return false;
    }
    if (cache && cache->enabled()) cache->Store(program, vertexBody, fragmentBody);
    // Reached only after a successful link, so the previous program can now be let go.
    if (program_) glDeleteProgram(program_);
    program_ = program;
    return true;
}

}  // namespace engine
