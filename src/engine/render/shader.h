// GLSL programs: compiling, linking, and setting uniforms by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/base/color.h"
#include "engine/base/math.h"

namespace tarnbury {

// Owns one linked program. Throws FatalError with the compiler's words when a shader does not build: a
// shader is part of the game, so a broken one is a broken build.
class ShaderProgram {
 public:
  ShaderProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // -1 when the program has no such uniform (or the compiler dropped it as unused).
  int Location(std::string_view uniform) const;

  // Each does nothing for a uniform that the program lacks. The program must be in use.
  void Set(std::string_view uniform, int value) const;
  void Set(std::string_view uniform, float value) const;
  void Set(std::string_view uniform, Vec2 value) const;
  void Set(std::string_view uniform, Vec3 value) const;
  void Set(std::string_view uniform, Vec4 value) const;
  void Set(std::string_view uniform, Color value) const;
  void Set(std::string_view uniform, const glm::mat3& value) const;
  void Set(std::string_view uniform, const Mat4& value) const;

  const std::string& name() const { return name_; }
  // Counts every program linked, for telling which are made ahead and which on first use.
  static std::uint64_t linked() { return linked_; }

 private:
  static inline std::uint64_t linked_ = 0;
  std::string name_;
  unsigned id_ = 0;
  mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace tarnbury
