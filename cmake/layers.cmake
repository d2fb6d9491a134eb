# One library per layer. Sources are globbed, so adding a file never touches a build file.

function(tvl_strict target)
  # The fuzz build is clang's, whose warnings differ: they are shown, not fatal.
  set(werror -Werror)
  if(TVL_FUZZ)
    set(werror "")
  endif()
  # GCC 12's -Wrestrict misfires on std::string concatenation in optimised builds (GCC bug 105329).
  set(restrict "")
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(restrict -Wno-restrict)
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra ${werror} -Wno-unused-parameter
                                           -Wno-missing-field-initializers ${restrict})
endfunction()

# tvl_layer(<target> <dir> DEPS <libs...> [EXCLUDE <files...>])
# The layer's headers are included by their path from the project root, e.g.
# #include "platform/base/run_loop.h".
function(tvl_layer target dir)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/${ex})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
    tvl_strict(${target})
    tvl_batch(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# Executables that run the client's code allocate with jemalloc where it is used (see
# dependencies.cmake).
function(tvl_allocator target)
  if(TARGET PkgConfig::JEMALLOC)
    target_link_libraries(${target} PRIVATE PkgConfig::JEMALLOC)
  endif()
endfunction()
