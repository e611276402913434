/*
 * Manages an off-screen target whose GL objects are made on demand. Create, Resize and SetSamples
 * record what is wanted, the last two dropping storage that no longer fits, and EnsureFramebuffer
 * builds and clears the objects when they are next needed. With more than one sample, drawing goes
 * to a multisampled renderbuffer, and the texture shows the result only after Resolve. The free
 * functions at the end accept a null target and take it as the screen.
 */
#include "engine/render/render_texture.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/render/graphics_context.h"
#include "engine/render/render_state.h"

namespace eng {

std::shared_ptr<RenderTexture> RenderTexture::Create(int w, int h, DepthBuffer depth, TextureFilter filter) {
    // Only the description is filled in here; the framebuffer waits until the target is first
    // used.
    std::shared_ptr<RenderTexture> rt(new RenderTexture());
    rt->width = w;
    rt->height = h;
    rt->depth = depth;
    rt->settings.filter = filter;
    rt->SetName("render texture");
    return rt;
}

RenderTexture::~RenderTexture() {
    DropStorage();
}

void RenderTexture::DropStorage() {
    // Names are deleted only while live but reset in any case, so a second call finds nothing to
    // delete and the next use builds afresh.
    if (framebuffer.Live()) glDeleteFramebuffers(1, &framebuffer.id);
    if (resolveFramebuffer.Live()) glDeleteFramebuffers(1, &resolveFramebuffer.id);
    if (depthBuffer.Live()) glDeleteRenderbuffers(1, &depthBuffer.id);
    if (colourBuffer.Live()) glDeleteRenderbuffers(1, &colourBuffer.id);
    if (texture.Live()) glDeleteTextures(1, &texture.id);
    framebuffer.Reset();
    resolveFramebuffer.Reset();
    depthBuffer.Reset();
    colourBuffer.Reset();
    texture.Reset();
}

void RenderTexture::Resize(int w, int h) {
    // An unchanged size keeps the picture; any other size discards it, and the new storage starts
    // blank.
    if (w == width && h == height) return;
    width = w;
    height = h;
    DropStorage();
}

void RenderTexture::SetSamples(int wanted) {
    // Zero and negative counts mean 1, which is no multisampling.
    wanted = std::max(wanted, 1);
    if (wanted == samples) return;
    samples = wanted;
    DropStorage();
}

bool RenderTexture::EnsureFramebuffer() const {
    if (!GraphicsContext::Current()) return false;
    if (framebuffer.Live()) return true;
    const GLuint colour = Handle();  // allocates blank storage in this context
    if (samples > 1) {
        GLint most = 1;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // Lowers the request to what the device offers: 16 wanted with a limit of 8 gives 8. With
        // a limit of 1, the tests below take the single-sampled path.
        samples = std::clamp(samples, 1, static_cast<int>(most));
    }
    GLuint id = 0;
    if (samples > 1) {
        // This framebuffer wraps the texture and only receives the resolved copy. The one made
        // next is drawn into.
        glGenFramebuffers(1, &id);
        resolveFramebuffer = gl::MakeName(id);
        glBindFramebuffer(GL_FRAMEBUFFER, id);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    glGenFramebuffers(1, &id);
    framebuffer = gl::MakeName(id);
    // Bound last, so the attachments and the status check below apply to the drawing framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, id);
    if (samples > 1) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        colourBuffer = gl::MakeName(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rb);
    } else {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour, 0);
    }
    if (depth != DepthBuffer::None) {
        GLuint rb = 0;
        glGenRenderbuffers(1, &rb);
        depthBuffer = gl::MakeName(rb);
        glBindRenderbuffer(GL_RENDERBUFFER, rb);
        // Colour and depth must have the same sample count or the framebuffer is incomplete; 0
        // asks for plain single-sampled storage.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples > 1 ? samples : 0, GL_DEPTH_COMPONENT24,
                                         width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        if (!reportedIncomplete) {
            Log::Error("Render texture " + std::to_string(width) + "x" + std::to_string(height) +
                       " cannot be drawn into (framebuffer status " + std::to_string(status) + ")");
            reportedIncomplete = true;
        }
        return false;
    }
    // New storage holds garbage on some drivers; a canvas must start empty.
    RenderState::Invalidate();
    // These calls go straight to GL, past RenderState, whose record was marked unknown just above
    // so that the next Apply sends everything again. The scissor and both masks limit glClear, so
    // all are opened first.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | (depth != DepthBuffer::None ? GL_DEPTH_BUFFER_BIT : 0));
    return true;
}

GLuint RenderTexture::Framebuffer() const {
    return EnsureFramebuffer() ? framebuffer.id : 0;
}

bool RenderTexture::BindAsTarget() const {
    if (!EnsureFramebuffer()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id);
    // The viewport is not part of the framebuffer binding, so it must follow each change of
    // target.
    glViewport(0, 0, width, height);
    return true;
}

void RenderTexture::Resolve() const {
    // Without multisampling, drawing lands in the texture directly and there is nothing to copy.
    if (samples <= 1 || !EnsureFramebuffer()) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer.id);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer.id);
    // A scissor left on by the last draw would clip the copy.
    RenderState::SetScissor(false);
    // Copies colour only; depth stays in the multisampled renderbuffer. Source and destination
    // have the same size, as a multisample resolve requires.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Goes back to the drawing framebuffer, so that drawing can continue after a resolve in
    // mid-frame.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id);
}

GLuint RenderTexture::ResolvedFramebuffer() const {
    if (!EnsureFramebuffer()) return 0;
    return samples > 1 ? resolveFramebuffer.id : framebuffer.id;
}

Image RenderTexture::ReadBack() const {
    if (!EnsureFramebuffer()) return {};
    Resolve();
    // ReadAttached works on whatever is bound, so the framebuffer with single-sampled colour must
    // be bound around it.
    glBindFramebuffer(GL_FRAMEBUFFER, ResolvedFramebuffer());
    Image image = ReadAttached();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.id);
    return image;
}

bool BindTarget(const RenderTexture* target) {
    auto* context = GraphicsContext::Current();
    if (!context) return false;
    // Tried in order: the given target, the context's own screen texture if it has one, and last
    // the window's framebuffer 0.
    if (target) return target->BindAsTarget();
    if (RenderTexture* screen = context->ScreenTarget()) return screen->BindAsTarget();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const glm::ivec2 size = context->DrawableSize();
    glViewport(0, 0, size.x, size.y);
    return true;
}

glm::ivec2 TargetSize(const RenderTexture* target) {
    // Takes the recorded size, so asking does not build any storage. For the screen without a
    // context the result is 0 by 0.
    if (target) return {target->Width(), target->Height()};
    auto* context = GraphicsContext::Current();
    return context ? context->DrawableSize() : glm::ivec2(0);
}

void ClearTarget(const RenderTexture* target, const glm::vec4& color, bool clearColor, bool clearDepth) {
    if (!BindTarget(target)) return;
    GLbitfield mask = 0;
    if (clearColor) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(color.r, color.g, color.b, color.a);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearDepth) {
        // Depth writes go through the cache, so that it still agrees with GL after the clear.
        RenderState::SetDepthWrite(true);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    // A rectangle left from an earlier draw would confine the clear to part of the target.
    RenderState::SetScissor(false);
    if (mask) glClear(mask);
}

}  // namespace eng
