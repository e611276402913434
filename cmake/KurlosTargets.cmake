# One object library per source folder. Object libraries keep every translation unit in the
# final link, so types that register themselves from their .cpp are never dropped by the linker.
# KURLOS_LIBS collects the folders in dependency order; executables link all of them.
set_property(GLOBAL PROPERTY KURLOS_LIBS "")

function(kurlos_warnings target)
  if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-unused-parameter
                                             -Wno-missing-field-initializers)
    if(KURLOS_WERROR)
      target_compile_options(${target} PRIVATE -Werror)
    endif()
  endif()
endfunction()

# kurlos_library(<name> [DEPS <targets>...])
# Builds every .cpp below the current folder into an object library named <name>.
function(kurlos_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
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
endfunction()
