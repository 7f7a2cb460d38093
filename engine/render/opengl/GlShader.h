// GlShader: one compiled and linked GLSL program. Shader bodies are written in
// the subset OpenGL ES 3.0 also accepts; the version line is prepended here
// ("#version 330 core" on the desktop, "#version 300 es" when built for ES),
// so porting is a compile switch. Used by the scene, sprite and UI renderers.
#pragma once

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; on failure logs the compiler's message and returns false.
    bool Build(std::string_view name, std::string_view vertexBody, std::string_view fragmentBody);

    GLuint id() const { return program_; }
    void Use() const { glUseProgram(program_); }
    /// -1 when the program has no such uniform (it may have been optimised away).
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

    /// The version line and the precision the bodies are written for.
    static std::string Prelude();
    /// The ES 3.0 version of Prelude(), for checking that the bodies port.
    static std::string EsPrelude();

    const std::string& name() const { return name_; }
    const std::string& vertexBody() const { return vertexBody_; }
    const std::string& fragmentBody() const { return fragmentBody_; }

private:
    GLuint program_ = 0;
    std::string name_, vertexBody_, fragmentBody_;
};

}  // namespace engine
