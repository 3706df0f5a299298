# add_layer(NAME FOLDERS folder... STANDS_ON target [SELF_REGISTERING])
#
# A file named main.cpp is a program's entry, never part of a layer.
# Makes one library of the given folders under src/. Its include directory holds links to those folders alone,
# so an include of a higher layer does not compile. A self-registering layer is always linked whole, because
# nothing refers to its templates and scenes except by name.
function(add_layer name)
  cmake_parse_arguments(LAYER "SELF_REGISTERING" "STANDS_ON" "FOLDERS" ${ARGN})
  set(view ${PROJECT_BINARY_DIR}/layers/${name})
  file(MAKE_DIRECTORY ${view})
  set(sources)
  foreach(folder ${LAYER_FOLDERS})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${folder} ${view}/${folder} SYMBOLIC)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
    list(FILTER found EXCLUDE REGEX "/main\\.cpp$")
    list(APPEND sources ${found})
  endforeach()

  add_library(${name} INTERFACE)
  target_include_directories(${name} INTERFACE ${view})
  if(sources)
    add_library(${name}_code STATIC ${sources})
    target_include_directories(${name}_code PRIVATE ${view})
    target_link_libraries(${name}_code PRIVATE ${LAYER_STANDS_ON})
    use_common_headers(${name}_code)
    if(LAYER_SELF_REGISTERING)
      target_link_libraries(${name} INTERFACE $<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_code>)
    else()
      target_link_libraries(${name} INTERFACE ${name}_code)
    endif()
  endif()
  target_link_libraries(${name} INTERFACE ${LAYER_STANDS_ON})
endfunction()

function(use_common_headers target)
  target_precompile_headers(${target} PRIVATE ${COMMON_HEADERS} ${ARGN})
  target_compile_options(${target} PRIVATE -fpch-preprocess)
endfunction()
