# The outside libraries, as one target, and the precompiled header of those that nearly every file uses.
find_package(PkgConfig REQUIRED)
pkg_check_modules(packages REQUIRED IMPORTED_TARGET
  sdl2 SDL2_image SDL2_mixer glesv2 fontconfig freetype2 raqm sqlite3 libcrypto libcurl fmt theoradec theoraenc ogg)
find_library(RECAST Recast REQUIRED)
find_library(DETOUR Detour REQUIRED)
find_path(RECAST_INCLUDE Recast.h PATH_SUFFIXES recastnavigation REQUIRED)

add_library(libraries INTERFACE)
target_link_libraries(libraries INTERFACE PkgConfig::packages ${RECAST} ${DETOUR})
target_include_directories(libraries SYSTEM INTERFACE ${RECAST_INCLUDE})
target_compile_definitions(libraries INTERFACE GLM_FORCE_CTOR_INIT GLM_FORCE_LEFT_HANDED)

set(COMMON_HEADERS
  <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map> <memory> <optional>
  <set> <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
