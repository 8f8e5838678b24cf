# Each library sees only its own headers and those of the libraries it
# links: its include folder (in the build tree) holds links to its own
# folder, or to single headers, and nothing else. A header of a layer above,
# or of one a library does not link, is then not found.
#
#   chanprog_include_root(target folder-or-header...)
function(chanprog_include_root target)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  foreach(entry ${ARGN})
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${entry})
      message(FATAL_ERROR "chanprog_include_root(${target}): no ${entry}")
    endif()
    get_filename_component(parent ${root}/${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
  endforeach()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
