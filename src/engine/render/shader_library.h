// Shaders looked up by name: programs that a material may draw with in place of the built-in shadings, each
// with the render state it needs. The engine's own effect shaders are there from the start; others may be
// added by name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/material.h"

namespace tarnbury {

enum class Cull { Back, Front, None };

class Shader {
 public:
  enum class Stage {
    Mesh,       // world meshes: the mesh vertex layout, drawn by cameras
    Interface,  // the interface's draw lists: the interface vertex layout, in pixels
  };

  std::string name;
  Stage stage = Stage::Mesh;
  // GLSL ES 3.0. An empty vertex source takes the built-in one of the stage, whose outputs are v_normal,
  // v_color, v_uv and v_shadow for meshes, v_uv and v_color for the interface.
  std::string vertex;
  std::string fragment;
  // Render state: what a material made from the shader starts with, and what the painter sets.
  Blend blend = Blend::Alpha;
  bool depthTest = true;  // false draws over whatever lies in front
  bool depthWrite = false;
  Cull cull = Cull::Back;
  int queue = 0;
  // The values a new material starts with.
  MaterialProperties defaults;

  // The registered shader of that name; nullptr when there is none.
  static std::shared_ptr<const Shader> Find(std::string_view name);
  // Adds a shader, replacing one of the same name; materials made earlier keep the one they have.
  static void Register(Shader shader);
};

// A material that draws with `shader`, its state and defaults copied from it; a fresh one for each call, so
// that it can be changed alone.
std::shared_ptr<Material> MakeMaterial(std::shared_ptr<const Shader> shader, std::string name = {});

}  // namespace tarnbury
