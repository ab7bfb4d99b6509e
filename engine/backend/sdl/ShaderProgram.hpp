#pragma once

#include <GLES3/gl3.h>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <glm/glm.hpp>

namespace engine::sdl {

// A linked GLSL ES 3.00 program. Needs a current GL context for its whole life.
class ShaderProgram {
  public:
    // nullopt and the compiler's or linker's log, naming the stage, when the sources are wrong.
    static std::optional<ShaderProgram> build(std::string_view vertexSource, std::string_view fragmentSource,
                                              std::string& error);
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    GLuint id() const { return program_; }
    void use() const { glUseProgram(program_); }
    // -1 for a uniform the program does not have (or the compiler dropped); setting it is harmless.
    GLint uniform(const char* name) const;
    void set(const char* name, float v) const { glUniform1f(uniform(name), v); }
    void set(const char* name, int v) const { glUniform1i(uniform(name), v); }
    void set(const char* name, const glm::vec2& v) const;
    void set(const char* name, const glm::vec3& v) const;
    void set(const char* name, const glm::vec4& v) const;
    void set(const char* name, const glm::mat3& m) const;
    void set(const char* name, const glm::mat4& m) const;

  private:
    explicit ShaderProgram(GLuint program) : program_(program) {}
    GLuint program_ = 0;
    mutable std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace engine::sdl
