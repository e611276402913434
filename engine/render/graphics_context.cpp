/*
 * Opens an SDL window with an OpenGL ES context and takes both down again in reverse order. Create
 * builds the whole object or returns null with nothing left running. Per frame, drawing lands
 * either in the window's own framebuffer or in the optional screen target, which Present copies
 * into the window before it swaps. A file-level generation number is set once creation succeeds
 * and cleared on destruction, so other code can tell which context is live.
 */
#include "engine/render/graphics_context.h"

#include <SDL2/SDL.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/render_state.h"
#include "engine/render/render_texture.h"

namespace eng {
namespace {

// The live number drops back to 0 between contexts while the last one only grows, so a number is
// not handed out twice: the first context gets 1, its destruction leaves 0, and the next gets 2.
std::uint64_t liveGeneration = 0;
std::uint64_t lastGeneration = 0;

bool Fail(std::string* error, const std::string& message) {
    Log::Error(message);
    if (error) *error = message;
    return false;
}

}  // namespace

std::unique_ptr<GraphicsContext> GraphicsContext::Create(const GraphicsOptions& options, std::string* error) {
    if (Current()) {
        Fail(error, "A graphics context already exists; only one is supported.");
        return nullptr;
    }
    if (options.headless) {
        // Must be set before the video subsystem starts; override beats an environment choice.
        if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetCurrentVideoDriver() &&
            std::string(SDL_GetCurrentVideoDriver()) != "offscreen") {
            Log::Warning(
                "Video already started with another driver; the headless context may open a window.");
        }
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    }
    // SDL counts subsystem starts, so this one needs exactly one matching SDL_QuitSubSystem,
    // either on a failure path below or in the destructor.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Fail(error, std::string("Could not start SDL video: ") + SDL_GetError());
        return nullptr;
    }

    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable && !options.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (options.headless) flags |= SDL_WINDOW_HIDDEN;

    std::unique_ptr<GraphicsContext> context(new GraphicsContext());
    context->headless = options.headless;
    context->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (!context->window) {
        Fail(error, std::string("Could not create the window: ") + SDL_GetError());
        // The destructor also runs on this return, but with no window and no context it skips its
        // own quit, so the count is balanced here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    context->glContext = SDL_GL_CreateContext(context->window);
    if (!context->glContext) {
        Fail(error, std::string("Could not create an OpenGL ES 3.0 context: ") + SDL_GetError());
        SDL_DestroyWindow(context->window);
        // Clearing the pointer keeps the destructor from destroying the window and quitting video
        // a second time.
        context->window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(context->window, context->glContext);
    if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString can return null, and building a std::string from null is undefined, hence the
    // "?" fallback.
    context->rendererName = std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");

    // Reached only after every step has succeeded, so a failed attempt uses up no number.
    liveGeneration = ++lastGeneration;
    return context;
}

GraphicsContext::~GraphicsContext() {
    // Only one lives at a time (Create refuses a second), so the live generation is this one's.
    screen.reset();  // its GL names go while the context still lives
    liveGeneration = 0;
    if (glContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext));
    if (window) SDL_DestroyWindow(window);
    if (window || glContext) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::uint64_t GraphicsContext::LiveGeneration() {
    return liveGeneration;
}

glm::ivec2 GraphicsContext::DrawableSize() const {
    glm::ivec2 size{0};
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    return size;
}

glm::ivec2 GraphicsContext::WindowSize() const {
    glm::ivec2 size{0};
    SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

void GraphicsContext::FinishFrame() {
    if (headless) glFinish();
}

void GraphicsContext::Present() {
    // The copy comes before FinishFrame so that a headless wait covers it too.
    ResolveScreen();
    FinishFrame();
    SDL_GL_SwapWindow(window);
}

void GraphicsContext::SetScreenSamples(int samples) {
    if (samples <= 1) {
        screen.reset();
        return;
    }
    // The 1x1 size is a placeholder; ScreenTarget asks for the drawable's size each time the
    // target is fetched.
    if (!screen) screen = RenderTexture::Create(1, 1, DepthBuffer::Depth24);
    screen->SetName("screen");
    screen->SetSamples(samples);
}

int GraphicsContext::ScreenSamples() const {
    return screen ? screen->Samples() : 1;
}

RenderTexture* GraphicsContext::ScreenTarget() {
    if (!screen) return nullptr;
    const glm::ivec2 size = DrawableSize();
    screen->Resize(size.x, size.y);
    return screen.get();
}

void GraphicsContext::ResolveScreen() {
    RenderTexture* target = ScreenTarget();
    if (!target || !target->Framebuffer()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The scissor test also clips blits, so a rectangle left over from drawing would cut the
    // copied picture.
    RenderState::SetScissor(false);
    const int w = target->Width(), h = target->Height();
    // ES 3.0 resolves multisampled pixels only between identical rectangles, so both use the
    // target's size. Depth is not copied.
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace eng
