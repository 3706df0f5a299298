// The GL ES 3.0 entry points, and the few helpers that every drawing file shares.
#pragma once

#include <GLES3/gl3.h>

namespace tarnbury::gl {

// Whether a GL context is current. GL objects freed without one (after the device closed) are simply dropped.
bool ContextAlive();
void SetContextAlive(bool alive);

}  // namespace tarnbury::gl
