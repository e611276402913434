/*
 * Keeps a picture in CPU memory and moves it to a GL texture once a context is there. The uploaded
 * and samplerDirty flags record what GL still lacks, and Upload, which Bind and Handle call each
 * time, does just that much work. CPU pixels have the top row first and GL the bottom row first,
 * so rows are flipped on the way in and again on the way back. Unless keepPixels is set, the CPU
 * copy is gone after the upload and ReadBack has to fetch the picture from GL.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>

#include "engine/render/graphics_context.h"

namespace eng {
namespace {

// Uploads and storage changes happen on a unit no material uses, so that making a texture in the
// middle of binding a material's textures (a first use of a fallback) never unbinds another one.
constexpr GLenum kScratchUnit = GL_TEXTURE0 + 15;

// Clamp leaves the switch for the final return, which also gives a result for a value outside the
// enum.
GLint GlWrap(TextureWrap wrap) {
    switch (wrap) {
        case TextureWrap::Repeat:
            return GL_REPEAT;
        case TextureWrap::Mirror:
            return GL_MIRRORED_REPEAT;
        case TextureWrap::Clamp:
            break;
    }
    return GL_CLAMP_TO_EDGE;
}

std::shared_ptr<Texture> MakeSolid(glm::u8vec4 color, const char* name) {
    TextureSettings settings;
    settings.filter = TextureFilter::Point;
    settings.keepPixels = true;  // tiny, and must come back in every new context
    auto texture = Texture::FromImage(Image(1, 1, color), settings);
    texture->SetName(name);
    return texture;
}

}  // namespace

std::shared_ptr<Texture> Texture::FromImage(const Image& image, TextureSettings settings) {
    std::shared_ptr<Texture> texture(new Texture());
    // Settings must be in place before SetImage, which may upload at once and then reads the
    // filter and keepPixels.
    texture->settings = settings;
    texture->SetImage(image);
    return texture;
}

std::shared_ptr<Texture> Texture::FromImage(Image&& image, TextureSettings settings) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->settings = settings;
    texture->SetImage(std::move(image));
    return texture;
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path, TextureSettings settings,
                                           std::string* error) {
    auto image = LoadImageFile(path, error);
    if (!image) return nullptr;
    auto texture = FromImage(std::move(*image), settings);
    texture->SetName(path);
    return texture;
}

std::shared_ptr<Texture> Texture::FromMemory(std::span<const std::uint8_t> encoded, TextureSettings settings,
                                             std::string* error) {
    auto image = DecodeImage(encoded, error);
    if (!image) return nullptr;
    return FromImage(std::move(*image), settings);
}

// One byte per texel, top row first. The upload takes width * height bytes from this copy, so
// texels must hold at least w * h. Nothing is sent to GL here; the first Bind or Handle does that.
std::shared_ptr<Texture> Texture::FromAlpha(int w, int h, std::span<const std::uint8_t> texels,
                                            TextureSettings settings) {
    std::shared_ptr<Texture> texture(new Texture());
    texture->settings = settings;
    texture->format = TextureFormat::R8;
    texture->width = w;
    texture->height = h;
    texture->cpu.assign(texels.begin(), texels.end());
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto texture = MakeSolid(glm::u8vec4(255), "white");
    return texture;
}

const std::shared_ptr<Texture>& Texture::Black() {
    static const auto texture = MakeSolid(glm::u8vec4(0, 0, 0, 255), "black");
    return texture;
}

const std::shared_ptr<Texture>& Texture::Clear() {
    static const auto texture = MakeSolid(glm::u8vec4(0), "clear");
    return texture;
}

Texture::~Texture() {
    if (texture.Live()) glDeleteTextures(1, &texture.id);
}

void Texture::SetImage(const Image& image) {
    // Makes a copy for the moving overload to consume, leaving the caller's image as it was.
    SetImage(Image(image));
}

void Texture::SetImage(Image&& image) {
    format = TextureFormat::RGBA8;
    width = image.width;
    height = image.height;
    cpu = std::move(image.pixels);
    // A GL name that already exists is kept and only its contents are replaced, so the handle
    // stays the same.
    uploaded = false;
    if (GraphicsContext::Current()) Upload();
}

void Texture::SetFilter(TextureFilter filter) {
    settings.filter = filter;
    // Only marked here; the next Upload applies it, when the texture is bound.
    samplerDirty = true;
}

void Texture::SetWrap(TextureWrap wrap) {
    settings.wrap = wrap;
    samplerDirty = true;
}

void Texture::UploadLevel(int level, int w, int h, const std::uint8_t* texels) const {
    if (format == TextureFormat::RGBA8) {
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, level, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, texels);
    }
}

// Makes the next smaller mip level, with sides halved, rounded down and never below 1. On a side
// of one, both sample positions clamp to the same texel, which then counts twice and leaves the
// mean right.
void Texture::HalveLevel(const std::vector<std::uint8_t>& from, int w, int h, int bytesPerTexel,
                         std::vector<std::uint8_t>& to) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    to.resize(static_cast<std::size_t>(nw) * nh * bytesPerTexel);
    // Each texel is the mean of the 2x2 (or 2x1 on a side of one) block it covers.
    for (int y = 0; y < nh; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1), x1 = std::min(2 * x + 1, w - 1);
            for (int c = 0; c < bytesPerTexel; ++c) {
                auto at = [&](int px, int py) {
                    return static_cast<int>(
                        from[(static_cast<std::size_t>(py) * w + px) * bytesPerTexel + c]);
                };
                const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
                // Adding 2 rounds to nearest: texels 10, 20, 30 and 42 sum to 102, and 104 / 4
                // gives 26.
                to[(static_cast<std::size_t>(y) * nw + x) * bytesPerTexel + c] =
                    static_cast<std::uint8_t>((sum + 2) / 4);
            }
        }
    }
}

// Brings GL up to date and returns false without a context. It is cheap when nothing changed, but
// it leaves the scratch unit active, so callers must choose their own unit afterwards.
bool Texture::Upload() const {
    if (!GraphicsContext::Current()) return false;
    glActiveTexture(kScratchUnit);
    if (!texture.Live()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        texture = gl::MakeName(id);
        // Pixels that went to an earlier context and were not kept are lost: the texture starts blank.
        uploaded = cpu.empty();
        if (uploaded) AllocateStorage(width, height);
    }
    glBindTexture(GL_TEXTURE_2D, texture.id);
    if (!uploaded) {
        const int bytesPerTexel = format == TextureFormat::RGBA8 ? 4 : 1;
        const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerTexel;
        // GL wants the bottom row first. Pixels that are not kept are flipped where they are (they
        // are let go after the upload), so a big picture is never held twice.
        std::vector<std::uint8_t> flipped;
        if (settings.keepPixels) {
            flipped.resize(cpu.size());
            for (int y = 0; y < height; ++y) {
                // In a picture 3 rows high, row 0 goes to row 2 and row 1 stays.
                std::memcpy(&flipped[static_cast<std::size_t>(height - 1 - y) * rowBytes], &cpu[y * rowBytes],
                            rowBytes);
            }
        } else {
            std::vector<std::uint8_t>& pixels = const_cast<Texture*>(this)->cpu;
            // Swaps rows from both ends until they meet: with 5 rows, 0 trades with 4 and 1 with
            // 3, and the middle one stays.
            for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
                std::swap_ranges(pixels.begin() + static_cast<std::ptrdiff_t>(top * rowBytes),
                                 pixels.begin() + static_cast<std::ptrdiff_t>((top + 1) * rowBytes),
                                 pixels.begin() + static_cast<std::ptrdiff_t>(bottom * rowBytes));
            flipped = std::move(pixels);
        }
        // Rows are packed tightly. With the default alignment of 4, GL would expect a one-byte row
        // 5 wide to take up 8 bytes and would read the picture skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadLevel(0, width, height, flipped.data());
        // The smaller levels are box-filtered here: the driver's own mip generation draws with
        // shaders it first has to compile, which stalls the frame that loads the first texture.
        mipsUploaded = settings.filter == TextureFilter::Trilinear;
        if (mipsUploaded) {
            int w = width, h = height;
            std::vector<std::uint8_t> level = std::move(flipped), next;
            // Runs down to 1x1, since GL treats a mipmapped texture with missing levels as
            // incomplete. An 8x2 picture gives 4x1, 2x1 and 1x1.
            for (int l = 1; w > 1 || h > 1; ++l) {
                const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
                HalveLevel(level, w, h, bytesPerTexel, next);
                UploadLevel(l, nw, nh, next.data());
                // The level just made becomes the source of the next, and the old source's memory
                // is used again for its result.
                std::swap(level, next);
                w = nw;
                h = nh;
            }
        }
        // Back to GL's default, which other uploads may count on.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        uploaded = true;
        samplerDirty = true;
        // An empty cpu is what tells ReadBack, and an Upload under a new name, that there are no
        // pixels on this side.
        if (!settings.keepPixels) const_cast<Texture*>(this)->cpu = {};
    }
    if (samplerDirty) ApplySampler();
    return true;
}

void Texture::AllocateStorage(int w, int h) const {
    glBindTexture(GL_TEXTURE_2D, texture.id);
    // Null data reserves the storage without sending pixels. Only level 0 is made, so mipsUploaded
    // is cleared and a trilinear filter has its levels generated in ApplySampler.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    samplerDirty = true;
    mipsUploaded = false;
}

void Texture::ApplySampler() const {
    const bool mips = settings.filter == TextureFilter::Trilinear;
    // Needed when trilinear is chosen after the upload, or when the storage was made without
    // pixels. It works on the bound texture, as do the parameter calls below.
    if (mips && !mipsUploaded) glGenerateMipmap(GL_TEXTURE_2D);
    GLint minFilter = GL_LINEAR;
    GLint magFilter = GL_LINEAR;
    if (settings.filter == TextureFilter::Point) minFilter = magFilter = GL_NEAREST;
    // Only the minifying filter changes, as GL has no mipmap modes for magnifying.
    if (mips) minFilter = GL_LINEAR_MIPMAP_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GlWrap(settings.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GlWrap(settings.wrap));
    samplerDirty = false;
}

bool Texture::Bind(int unit) const {
    // Must come before the unit is chosen, because Upload switches to the scratch unit.
    if (!Upload()) return false;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    glBindTexture(GL_TEXTURE_2D, texture.id);
    return true;
}

GLuint Texture::Handle() const {
    return Upload() ? texture.id : 0;
}

// Reads from whatever framebuffer is bound, so the caller must have attached this texture first.
// GL returns the bottom row first; FlipRows restores the order Image uses.
Image Texture::ReadAttached() const {
    Image image(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    image.FlipRows();
    return image;
}

Image Texture::ReadBack() const {
    // Uses the CPU copy when there is no context or the pixels have not been sent yet. With no
    // context and no copy, the result is an empty image.
    if (!GraphicsContext::Current() || (!texture.Live() && !cpu.empty())) {
        if (cpu.empty()) return {};
        if (format == TextureFormat::RGBA8) {
            Image image;
            image.width = width;
            image.height = height;
            image.pixels = cpu;
            return image;
        }
        Image image(width, height);
        // Spreads one byte per texel to four: the value goes into red and alpha is made opaque.
        for (std::size_t i = 0; i < cpu.size(); ++i)
            image.pixels[i * 4] = cpu[i], image.pixels[i * 4 + 3] = 255;
        return image;
    }
    const GLuint id = Handle();
    GLint previous = 0;
    // The caller's framebuffer is remembered and bound again below, so reading a texture doesn't
    // redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    Image image = ReadAttached();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &fbo);
    return image;
}

}  // namespace eng
