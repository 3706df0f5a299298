// The GL ES 3.0 entry points, and the few helpers that every drawing file shares.
#pragma once

#include <GLES3/gl3.h>

namespace tarnbury::gl {

// Whether a GL context is current. GL objects freed without one (after the window closed) are simply dropped.
bool ContextAlive();

}  // namespace tarnbury::gl
