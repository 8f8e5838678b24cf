# libFuzzer targets. With CHANPROG_FUZZ (a clang build, as scripts/fuzz.sh
# makes it) every target is built and listed in fuzz/targets in the build
# folder, one line each: name, program, seed folder, longest input,
# dictionary. Without it a declaration does nothing.
#
#   chanprog_fuzz_target(NAME name SOURCES file... [LIBS lib...]
#                        CORPUS folder MAX_LEN bytes [DICT file])
#
# CORPUS (the seed inputs, kept in the repository) and DICT are taken from
# the calling folder. The program is fuzz_<name>; target `fuzz` builds all.

option(CHANPROG_FUZZ "Build the fuzz targets (clang; see scripts/fuzz.sh)" OFF)
set(CHANPROG_FUZZ_LIST ${CMAKE_BINARY_DIR}/fuzz/targets)

if(CHANPROG_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "CHANPROG_FUZZ needs clang (libFuzzer)")
  endif()
  # Everything is instrumented; only the fuzz programs get libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  file(WRITE ${CHANPROG_FUZZ_LIST} "")
  add_custom_target(fuzz)
endif()

function(chanprog_fuzz_target)
  cmake_parse_arguments(PARSE_ARGV 0 F "" "NAME;CORPUS;MAX_LEN;DICT" "SOURCES;LIBS")
  if(NOT F_NAME OR NOT F_SOURCES OR NOT F_CORPUS OR NOT F_MAX_LEN)
    message(FATAL_ERROR "chanprog_fuzz_target needs NAME, SOURCES, CORPUS and MAX_LEN")
  endif()
  cmake_path(ABSOLUTE_PATH F_CORPUS BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE corpus)
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${F_NAME}: no seed folder ${corpus}")
  endif()
  set(dict "")
  if(F_DICT)
    cmake_path(ABSOLUTE_PATH F_DICT BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} OUTPUT_VARIABLE dict)
  endif()
  if(NOT CHANPROG_FUZZ)
    return()
  endif()
  set(target fuzz_${F_NAME})
  add_executable(${target} ${F_SOURCES})
  target_link_libraries(${target} PRIVATE ${F_LIBS})
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_dependencies(fuzz ${target})
  file(APPEND ${CHANPROG_FUZZ_LIST} "${F_NAME}\t${CMAKE_BINARY_DIR}/fuzz/${target}\t${corpus}\t${F_MAX_LEN}\t${dict}\n")
endfunction()
