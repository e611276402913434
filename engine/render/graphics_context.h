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
    // Shows the frame; finishes it first where the platform does not (see FinishFrame).
    void Present();
    bool Headless() const { return headless; }
    SDL_Window* Window() const { return window; }
    const std::string& RendererName() const { return rendererName; }

private:
    GraphicsContext() : ScopedCurrent("graphics context") {}

    SDL_Window* window = nullptr;
    void* glContext = nullptr;
    bool headless = false;
    std::string rendererName;
};

}  // namespace eng
