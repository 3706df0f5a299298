# The game reads its assets from assets/ beside the executable: links to what is written by hand, and the
# folders that the generators in tools/ fill.
set(ASSETS_DIR ${PROJECT_BINARY_DIR}/assets)
file(MAKE_DIRECTORY ${ASSETS_DIR})
file(GLOB written_assets CONFIGURE_DEPENDS RELATIVE ${PROJECT_SOURCE_DIR}/assets ${PROJECT_SOURCE_DIR}/assets/*)
foreach(entry ${written_assets})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/assets/${entry} ${ASSETS_DIR}/${entry} SYMBOLIC)
endforeach()

# Whatever reads assets depends on this target; each generator adds itself to it.
add_custom_target(assets ALL)
