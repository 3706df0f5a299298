// A game state of its own for each test (see CoreTest), stepped a frame at a time.
#pragma once

#include "core/core_fixture.h"

namespace tarnbury::testing {

class ShellTest : public CoreTest {};

}  // namespace tarnbury::testing
