// The GL ES 3.0 entry points, and the few helpers that every drawing file shares.
#pragma once

#include <GLES3/gl3.h>

#include <cstddef>
#include <initializer_list>

namespace tarnbury::gl {

// Whether a GL context is current. GL objects freed without one (after the window closed) are simply dropped.
bool ContextAlive();

// One vertex attribute, at the shaders' `layout(location = n)`.
struct Attribute {
  GLuint location;
  GLint components;
  GLenum type;
  bool normalized;
  std::size_t offset;
};

// A vertex array with its own vertex and index buffers, laid out once by its attributes; freed with it.
class VertexArray {
 public:
  VertexArray(GLsizei stride, std::initializer_list<Attribute> attributes);
  ~VertexArray();
  VertexArray(const VertexArray&) = delete;
  VertexArray& operator=(const VertexArray&) = delete;

  GLuint vertexArray = 0, vertexBuffer = 0, indexBuffer = 0;
};

}  // namespace tarnbury::gl
