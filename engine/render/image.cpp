/*
 * Converts pictures between file bytes and RGBA8 pixels in memory, with stb doing the decoding and
 * encoding. Loading reads a whole file and passes its bytes to the decoder; saving encodes into a
 * byte vector first and then hands that to the file writer. An empty vector is the failure signal
 * between those two saving steps.
 */
#include "engine/render/image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include "engine/platform/files.h"

namespace eng {
namespace {

// The encoder may deliver its output in several pieces, so each call appends to the vector passed
// as context.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

std::vector<std::uint8_t> ToRgb(const Image& image) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t i = 0, n = rgb.size() / 3; i < n; ++i) {
        // Copies three bytes of every four, dropping alpha: pixel 1 takes source bytes 4 to 6 and
        // lands in bytes 3 to 5.
        std::memcpy(&rgb[i * 3], &image.pixels[i * 4], 3);
    }
    return rgb;
}

}  // namespace

Image::Image(int w, int h, glm::u8vec4 fill) : width(w), height(h) {
    // A negative side counts as 0 here, so -3 by 5 allocates nothing, while width keeps its -3 and
    // Empty() reports true.
    pixels.resize(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) std::memcpy(&pixels[i], &fill[0], 4);
}

// Coordinates are not checked; the caller keeps x and y inside the image.
glm::u8vec4 Image::At(int x, int y) const {
    const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, glm::u8vec4 color) {
    std::memcpy(Row(y) + static_cast<std::size_t>(x) * 4, &color[0], 4);
}

void Image::FlipRows() {
    std::vector<std::uint8_t> temp(static_cast<std::size_t>(width) * 4);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places and
    // row 2 stays put.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(temp.data(), Row(top), temp.size());
        std::memcpy(Row(top), Row(bottom), temp.size());
        std::memcpy(Row(bottom), temp.data(), temp.size());
    }
}

std::optional<Image> DecodeImage(std::span<const std::uint8_t> bytes, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The final 4 makes stb expand its output to four channels whatever the file holds, which the
    // size computed below relies on; channels receives the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        if (error) *error = stbi_failure_reason() ? stbi_failure_reason() : "unknown image format";
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    // The pixels were copied into the vector, so stb's buffer can be released.
    stbi_image_free(data);
    return image;
}

std::optional<Image> LoadImageFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string reason;
    auto image = DecodeImage(bytes, &reason);
    if (!image && error) *error = path + ": " + reason;
    return image;
}

std::vector<std::uint8_t> EncodePng(const Image& image, bool withAlpha) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    if (withAlpha) {
        stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.pixels.data(),
                               image.width * 4);
    } else {
        const auto rgb = ToRgb(image);
        stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(), image.width * 3);
    }
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
    std::vector<std::uint8_t> out;
    if (image.Empty()) return out;
    const auto rgb = ToRgb(image);  // JPEG has no alpha
    // Out-of-range quality is pulled in rather than refused: 0 becomes 1 and 150 becomes 100.
    stbi_write_jpg_to_func(AppendBytes, &out, image.width, image.height, 3, rgb.data(),
                           std::clamp(quality, 1, 100));
    return out;
}

namespace {

bool WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // With no bytes the writer is never called, so a failed encode leaves an existing file
    // untouched.
    return !bytes.empty() &&
           WriteFileAtomically(path,
                               std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace

bool WritePngFile(const Image& image, const std::string& path, bool withAlpha) {
    return WriteBytes(path, EncodePng(image, withAlpha));
}

bool WriteJpegFile(const Image& image, const std::string& path, int quality) {
    return WriteBytes(path, EncodeJpeg(image, quality));
}

}  // namespace eng
