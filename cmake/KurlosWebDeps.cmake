# The browser build's dependencies (Emscripten, scripts/web.sh). Emscripten's own ports download
# their sources, so none is used: SDL2 is Debian's own source package built for the web
# (KURLOS_WEB_SDL2_PREFIX, made by scripts/web.sh), the header-only libraries come from the same
# Debian packages as the desktop build, and the few compiled parts of stb and tinygltf are built
# into the game (cmake/web_libraries.cpp). The targets carry the desktop build's names, so the
# layers' CMakeLists stay the same.
set(KURLOS_WEB_SDL2_PREFIX "" CACHE PATH "Where scripts/web.sh installed SDL2 built for the web")
if(NOT EXISTS "${KURLOS_WEB_SDL2_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "No SDL2 for the web in '${KURLOS_WEB_SDL2_PREFIX}': build with scripts/web.sh")
endif()

# Only the headers the game needs from /usr/include: putting all of it on the path would put the
# desktop C library's headers in front of Emscripten's.
set(web_headers ${CMAKE_BINARY_DIR}/debian-headers)
file(MAKE_DIRECTORY ${web_headers})
foreach(header glm nlohmann tiny_gltf.h)
  if(NOT EXISTS /usr/include/${header})
    message(FATAL_ERROR "/usr/include/${header} is missing: run scripts/install-deps.sh")
  endif()
  file(CREATE_LINK /usr/include/${header} ${web_headers}/${header} SYMBOLIC)
endforeach()

function(kurlos_web_interface name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${ARGN})
endfunction()

kurlos_web_interface(glm::glm ${web_headers})
kurlos_web_interface(nlohmann_json::nlohmann_json ${web_headers})
kurlos_web_interface(PkgConfig::STB /usr/include/stb)
# Not a system folder: Emscripten puts its own SDL 1 headers among the system ones, ahead of any
# added there, and <SDL.h> must be SDL2's.
# (An imported target's folders always are, hence a plain one under an alias.)
add_library(kurlos_web_sdl2 INTERFACE)
target_include_directories(kurlos_web_sdl2 INTERFACE ${KURLOS_WEB_SDL2_PREFIX}/include/SDL2 ${KURLOS_WEB_SDL2_PREFIX}/include)
target_link_libraries(kurlos_web_sdl2 INTERFACE ${KURLOS_WEB_SDL2_PREFIX}/lib/libSDL2.a)
# The page-side helpers SDL's Web Audio and event code calls (what Emscripten's own port adds),
# from a file: their names start with a dollar, which no build tool passes on unharmed.
target_link_options(kurlos_web_sdl2 INTERFACE
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${PROJECT_SOURCE_DIR}/cmake/web_sdl_js_helpers.txt")
add_library(PkgConfig::SDL2 ALIAS kurlos_web_sdl2)
# WebGL 2 is OpenGL ES 3.0; Emscripten brings the headers.
kurlos_web_interface(PkgConfig::GLES)
target_link_options(PkgConfig::GLES INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
# The browser keeps the settings itself (engine/platform's browser store), and the game runs on
# one thread: nothing to link for either.
kurlos_web_interface(PkgConfig::SQLITE)
kurlos_web_interface(Threads::Threads)

add_library(kurlos_tinygltf INTERFACE)
target_link_libraries(kurlos_tinygltf INTERFACE PkgConfig::STB nlohmann_json::nlohmann_json)

# The game catches exceptions (bad JSON in a saved file, a failing main-thread task); Emscripten's
# default would abort at the first throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# clang 14 lowers the coroutines' symmetric transfer (engine/core/sequence.h) to tail calls, which
# WebAssembly has as an extension (Chromium since 112, Firefox since 121, Safari since 18.2).
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
