#pragma once
// The single place that pulls in the OpenGL ES 3.0 API. Only ES 3.0 entry points are used anywhere in
// the renderer, so the same code runs on phones, in the browser (WebGL2) and on Mesa's llvmpipe.

#include <GLES3/gl3.h>

#include <cstdint>

namespace eng::gl {

// Logs every GL error raised since the last check, naming `where`; true when there was none.
// Meant for the few places where a failure changes what we do next (framebuffer setup, uploads).
bool CheckErrors(const char* where);

// A GL object name together with the context it belongs to. It reads as absent in any other
// context (or with no context at all), so a resource can outlive the context that made it: the
// null renderer, tests that recreate contexts, and shutdown order never call GL on a dead name.
struct Name {
    GLuint id = 0;
    std::uint64_t context = 0;

    bool Live() const;
    void Reset() { *this = Name{}; }
};

// Wraps a freshly generated id with the live context's generation.
Name MakeName(GLuint id);

}  // namespace eng::gl
