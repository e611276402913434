/*
 * Drains GL's error flags into the log and ties object ids to the context generation they were
 * made under.
 */
#include "engine/render/gl.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/graphics_context.h"

namespace eng::gl {
namespace {

const char* ErrorName(GLenum error) {
    switch (error) {
        case GL_INVALID_ENUM:
            return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE:
            return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION:
            return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY:
            return "GL_OUT_OF_MEMORY";
        default:
            return "unknown GL error";
    }
}

}  // namespace

bool CheckErrors(const char* where) {
    if (!GraphicsContext::Current()) return true;
    bool clean = true;
    // Each glGetError call returns and clears one flag, so stopping early would blame leftovers on
    // a later caller.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        Log::Error(std::string("GL error ") + ErrorName(error) + " in " + where);
        clean = false;
    }
    return clean;
}

bool Name::Live() const {
    // Without the zero test, a name made with no context would match while none is live; id 7 from
    // generation 2 is dead in generation 3.
    return id != 0 && context != 0 && context == GraphicsContext::LiveGeneration();
}

Name MakeName(GLuint id) {
    return Name{id, GraphicsContext::LiveGeneration()};
}

}  // namespace eng::gl
