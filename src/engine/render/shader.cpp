/*
 * Builds GLSL programs from source text and sets their uniforms by name. The constructor compiles
 * both stages, links them and throws FatalError with the driver's log when a step fails, so a
 * constructed object holds a linked program. Each Set goes through Location, which asks GL once
 * for a name and remembers the answer. The glUniform calls write to whichever program is current,
 * so Use has to come before Set.
 */
#include "engine/render/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "engine/base/assets.h"
#include "engine/render/gl.h"

namespace tarnbury {
namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
          : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the closing null and is 0 when there is no log. At least one
  // character keeps the buffer valid; the loop below then strips the null and trailing newlines.
  std::string log(std::max(length, 1), '\0');
  program ? glGetProgramInfoLog(object, length, nullptr, log.data())
          : glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(std::string_view name, GLenum stage, std::string_view source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.data();
  // The length goes along because a string_view need not end in a null.
  const auto length = static_cast<GLint>(source.size());
  glShaderSource(shader, 1, &text, &length);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    // The log belongs to the shader object, so it is read before the object is deleted.
    std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw FatalError(fmt::format("The {} shader '{}' does not compile: {}",
                                 stage == GL_VERTEX_SHADER ? "vertex" : "fragment", name, log));
  }
  return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string_view name, std::string_view vertexSource,
                             std::string_view fragmentSource)
    : name_(name) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  id_ = glCreateProgram();
  glAttachShader(id_, vertex);
  glAttachShader(id_, fragment);
  glLinkProgram(id_);
  // Deleting an attached shader only marks it: GL frees it once the program that holds it is gone.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    std::string log = InfoLog(id_, true);
    glDeleteProgram(id_);
    throw FatalError(fmt::format("The shader '{}' does not link: {}", name, log));
  }
  ++linked_;
}

ShaderProgram::~ShaderProgram() {
  if (gl::ContextAlive()) glDeleteProgram(id_);
}

void ShaderProgram::Use() const { glUseProgram(id_); }

int ShaderProgram::Location(std::string_view uniform) const {
  auto found = locations_.find(std::string(uniform));
  if (found != locations_.end()) return found->second;
  const std::string key(uniform);
  const int location = glGetUniformLocation(id_, key.c_str());
  // A miss (-1) is stored too, so an absent uniform asks the driver once and not on each Set.
  locations_.emplace(key, location);
  return location;
}

void ShaderProgram::Set(std::string_view u, int v) const {
  if (int at = Location(u); at >= 0) glUniform1i(at, v);
}
void ShaderProgram::Set(std::string_view u, float v) const {
  if (int at = Location(u); at >= 0) glUniform1f(at, v);
}
void ShaderProgram::Set(std::string_view u, Vec2 v) const {
  if (int at = Location(u); at >= 0) glUniform2f(at, v.x, v.y);
}
void ShaderProgram::Set(std::string_view u, Vec3 v) const {
  if (int at = Location(u); at >= 0) glUniform3f(at, v.x, v.y, v.z);
}
void ShaderProgram::Set(std::string_view u, Vec4 v) const {
  if (int at = Location(u); at >= 0) glUniform4f(at, v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(std::string_view u, Color v) const {
  if (int at = Location(u); at >= 0) glUniform4f(at, v.r, v.g, v.b, v.a);
}
void ShaderProgram::Set(std::string_view u, const glm::mat3& v) const {
  // No transpose: glm keeps matrices column by column, as GL expects them.
  if (int at = Location(u); at >= 0) glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(v));
}
void ShaderProgram::Set(std::string_view u, const Mat4& v) const {
  if (int at = Location(u); at >= 0) glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(v));
}

}  // namespace tarnbury
