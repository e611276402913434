#pragma once
// CPU-side pictures: RGBA8 pixels with the top row first, the order image files use. Everything that
// crosses between the CPU and the GPU (texture uploads, readback) converts at that border, so callers
// only ever see upright images.

#include <cstdint>
#include <glm/gtc/type_precision.hpp>
#include <glm/vec4.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows top first

    Image() = default;
    Image(int w, int h, glm::u8vec4 fill = glm::u8vec4(0));

    bool Empty() const { return width <= 0 || height <= 0; }
    glm::u8vec4 At(int x, int y) const;  // x from the left, y from the top
    void Set(int x, int y, glm::u8vec4 color);
    std::uint8_t* Row(int y) { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    const std::uint8_t* Row(int y) const { return pixels.data() + static_cast<std::size_t>(y) * width * 4; }
    void FlipRows();
};

// Decodes PNG or JPEG (by content, not by name) into RGBA8.
std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
std::optional<Image> LoadImageFile(const std::string& path, std::string* error = nullptr);

// Encoded file bytes; empty on failure. withAlpha = false writes RGB (opaque pictures, e.g. selfies).
std::vector<std::uint8_t> EncodePng(const Image& image, bool withAlpha = true);
std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality = 90);

// Replace the file the way every file of the game is replaced (WriteFileAtomically), so a crash
// mid-write loses nothing. False when the image cannot be encoded or the file written.
bool WritePngFile(const Image& image, const std::string& path, bool withAlpha = true);
bool WriteJpegFile(const Image& image, const std::string& path, int quality = 90);

}  // namespace eng
