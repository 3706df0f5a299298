// The interface's widgets format big numbers with the library's table of units.
#pragma once

#include "util/digit.h"
