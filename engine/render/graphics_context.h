#pragma once
// The window and its OpenGL ES 3.0 context. One lives per process (a documented single-instance
// service): the game's window on the desktop, or a display-less context for tests and --headless runs
// through SDL's "offscreen" video driver (EGL + GLES3, Mesa's llvmpipe when there is no GPU).
// Code that runs without one (most tests) asks Current() and gets null: the null renderer.

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/core/scoped_current.h"

struct SDL_Window;

namespace eng {

class RenderTexture;

struct GraphicsOptions {
    int width = 540;  // portrait, phone aspect
    int height = 960;
    std::string title = "Kurlos";
    bool headless = false;
    bool vsync = true;
    bool resizable = true;
};

class GraphicsContext : public ScopedCurrent<GraphicsContext> {
public:
    // Null on failure, with the reason in *error (and in the log).
    static std::unique_ptr<GraphicsContext> Create(const GraphicsOptions& options,
                                                   std::string* error = nullptr);
    ~GraphicsContext();
    GraphicsContext(const GraphicsContext&) = delete;
    GraphicsContext& operator=(const GraphicsContext&) = delete;

    // Current(): the live context, or null when none exists.
    // Changes every time a context is made; 0 while none is live. GL names remember it (gl::Name).
    static std::uint64_t LiveGeneration();

    glm::ivec2 DrawableSize() const;  // pixels of the default framebuffer
    glm::ivec2 WindowSize() const;    // window units (differs from pixels on high-density screens)
    // Waits for the GPU to finish the frame's work where presenting does not: a headless surface
    // is never swapped to a screen, so nothing would ever wait for it (llvmpipe then queues frame
    // after frame behind the game). A windowed swap already paces the frames.
    void FinishFrame();
    // Shows the frame, resolving the screen target into the window first; finishes it where the
    // platform does not (see FinishFrame).
    void Present();

    // Smooth edges: what is drawn to the screen goes into a multisampled target of the drawable's
    // size, resolved into the window's framebuffer when presenting. Requests above GL_MAX_SAMPLES
    // get the most there is; 1 draws straight into the window. The window's own framebuffer is
    // never made multisampled: an offscreen EGL surface may not offer such a config, and a
    // multisampled target resolves the same everywhere.
    void SetScreenSamples(int samples);
    // The samples screen drawing uses (capped once drawn to).
    int ScreenSamples() const;
    // What "the screen" means to BindTarget and ReadPixels: the multisampled target, sized to the
    // drawable; null when drawing straight into the window.
    RenderTexture* ScreenTarget();
    // Copies the screen target into the window's framebuffer.
    void ResolveScreen();
    bool Headless() const { return headless; }
    SDL_Window* Window() const { return window; }
    const std::string& RendererName() const { return rendererName; }

private:
    GraphicsContext() : ScopedCurrent("graphics context") {}

    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    bool headless = false;
    std::string rendererName;
    std::shared_ptr<RenderTexture> screen;
};

}  // namespace eng
