#pragma once
// Textures: pictures on the GPU, sampled by materials. Texture coordinates have their origin at the
// bottom-left (v = 0 is the bottom row of the picture), the same for loaded pictures and render textures,
// so a camera render, a painted canvas and a PNG can be swapped freely in any material.
// Pixels given to or read from a texture are Images (top row first); the flip happens at the border.
// Without a GL context the pixels are kept on the CPU and uploaded on first use (the null renderer).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/render/gl.h"
#include "engine/render/image.h"

namespace eng {

enum class TextureFormat { RGBA8, R8 };
enum class TextureFilter { Point, Bilinear, Trilinear };
enum class TextureWrap { Clamp, Repeat, Mirror };

struct TextureSettings {
    TextureFilter filter = TextureFilter::Bilinear;
    TextureWrap wrap = TextureWrap::Clamp;
    // Keep the CPU copy after upload: the texture can be read without a context and survives a new one.
    bool keepPixels = false;
};

class Texture : public Asset {
    KURLOS_OBJECT(Texture, Asset)

public:
    static std::shared_ptr<Texture> FromImage(const Image& image, TextureSettings settings = {});
    // Takes the pixels over without a copy: a big picture is held once on the way to the GPU.
    static std::shared_ptr<Texture> FromImage(Image&& image, TextureSettings settings = {});
    // Null on failure, with the reason in *error.
    static std::shared_ptr<Texture> FromFile(const std::string& path, TextureSettings settings = {},
                                             std::string* error = nullptr);
    static std::shared_ptr<Texture> FromMemory(std::span<const std::uint8_t> encoded,
                                               TextureSettings settings = {}, std::string* error = nullptr);
    // One byte per texel (font atlases, masks), rows top first; samples as (r, 0, 0, 1).
    static std::shared_ptr<Texture> FromAlpha(int width, int height, std::span<const std::uint8_t> texels,
                                              TextureSettings settings = {});

    // Shared 1x1 fallbacks for unset sampler properties.
    static const std::shared_ptr<Texture>& White();
    static const std::shared_ptr<Texture>& Black();
    static const std::shared_ptr<Texture>& Clear();  // transparent black

    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    // Replaces the whole picture (its size may change).
    void SetImage(const Image& image);
    void SetImage(Image&& image);
    void SetFilter(TextureFilter filter);
    void SetWrap(TextureWrap wrap);
    TextureFilter Filter() const { return settings.filter; }
    TextureWrap Wrap() const { return settings.wrap; }

    // The picture, upright. From the GPU when it holds the texture, else from the CPU copy; empty when
    // neither exists.
    virtual Image ReadBack() const;

    // Uploads pending pixels and binds to the texture unit (0..14: unit 15 is kept for uploads, so
    // that making or changing a texture never disturbs what is bound for a draw); false without a context.
    bool Bind(int unit) const;
    // The GL texture, uploading first; 0 without a context.
    GLuint Handle() const;

protected:
    Texture() = default;
    void AllocateStorage(int w, int h) const;  // empty RGBA8 storage of the given size, bound
    void ApplySampler() const;
    Image ReadAttached() const;  // reads GL_COLOR_ATTACHMENT0 of the bound read framebuffer, upright

    mutable gl::Name texture;
    int width = 0;
    int height = 0;
    TextureFormat format = TextureFormat::RGBA8;
    TextureSettings settings;

private:
    bool Upload() const;
    void UploadLevel(int level, int w, int h, const std::uint8_t* texels) const;
    static void HalveLevel(const std::vector<std::uint8_t>& from, int w, int h, int bytesPerTexel,
                           std::vector<std::uint8_t>& to);
    std::vector<std::uint8_t> cpu;  // rows top first, 4 or 1 bytes per texel
    mutable bool uploaded = false;
    mutable bool samplerDirty = true;
    mutable bool mipsUploaded = false;  // the levels came with the picture: none to generate
};

}  // namespace eng
