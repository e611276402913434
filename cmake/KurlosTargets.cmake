# One object library per source folder. Object libraries keep every translation unit in the
# final link, so types that register themselves from their .cpp are never dropped by the linker.
# KURLOS_LIBS collects the folders in dependency order; executables link all of them.
set_property(GLOBAL PROPERTY KURLOS_LIBS "")

function(kurlos_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
                                             -Wno-missing-field-initializers)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      # g++ 12's flow-sensitive warnings misfire inside libstdc++'s own string code once optimising
      # (GCC bugs 105329, 105651); they would turn every std::string concatenation into an error.
      target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-restrict -Wno-stringop-overflow)
    endif()
    if(KURLOS_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# Headers nearly every file includes; parsed once per build and shared by every library (their
# compile flags are the same), which roughly halves a clean build on a small machine.
set(KURLOS_PCH_HEADERS <functional> <memory> <string> <vector> <map> <unordered_map>
    <nlohmann/json.hpp> <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# kurlos_precompile(<target> [GROUP <name>] [HEADERS <extra>...]): targets of one group share the
# first one's precompiled header, so a group's targets must have the same flags and definitions.
function(kurlos_precompile target)
  cmake_parse_arguments(ARG "" "GROUP" "HEADERS" ${ARGN})
  if(NOT KURLOS_PCH)
    return()
  endif()
  if(NOT ARG_GROUP)
    set(ARG_GROUP libraries)
  endif()
  get_property(owner GLOBAL PROPERTY KURLOS_PCH_OWNER_${ARG_GROUP})
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${KURLOS_PCH_HEADERS} ${ARG_HEADERS})
    set_property(GLOBAL PROPERTY KURLOS_PCH_OWNER_${ARG_GROUP} ${target})
  endif()
endfunction()

# kurlos_library(<name> [DEPS <targets>...] [EXCLUDE <regex>])
# Builds every .cpp below the current folder into an object library named <name>, but those whose
# path matches EXCLUDE (another platform's half of a folder).
function(kurlos_library name)
  cmake_parse_arguments(ARG "" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  if(NOT sources)
    # A folder whose code is still all in headers.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  else()
    add_library(${name} OBJECT ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    kurlos_warnings(${name})
    kurlos_precompile(${name})
  endif()
  set_property(GLOBAL APPEND PROPERTY KURLOS_LIBS ${name})
endfunction()

# Links every layer library into an executable; a directly linked object library brings all
# of its object files.
function(kurlos_link_all target)
  get_property(libs GLOBAL PROPERTY KURLOS_LIBS)
  foreach(lib IN LISTS libs)
    target_link_libraries(${target} PRIVATE ${lib})
  endforeach()
  if(KURLOS_SANITIZE)
    # The sanitizers' options and the driver's leak suppressions travel with the program, so it
    # runs the same from CTest, from a script or by hand.
    target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/sanitized_process.cpp)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/cmake/sanitized_process.cpp PROPERTIES
      COMPILE_DEFINITIONS KURLOS_LEAK_SUPPRESSIONS="${PROJECT_SOURCE_DIR}/tests/support/mesa_leaks.supp"
      SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()
