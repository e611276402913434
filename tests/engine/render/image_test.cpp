/*
 * Checks the picture codecs and the Image type without a GL context. Gradient supplies a picture
 * whose pixels differ by position, and the tests send it through PNG and JPEG in memory or through
 * files in a temporary folder. The file tests also look at what is left in the folder, both after
 * a successful write and after a failed one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/image.h"
#include "tests/support/temp_dir.h"

namespace eng {
namespace {

// Red rises from left to right and green from top to bottom, so swapped axes or flipped rows show
// up. Alpha alternates between 128 and 255 like a chessboard. Both sides must be at least 2,
// because w - 1 and h - 1 are divisors.
Image Gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.Set(x, y, glm::u8vec4(x * 255 / (w - 1), y * 255 / (h - 1), 77, (x + y) % 2 ? 255 : 128));
        }
    }
    return image;
}

TEST(ImageCodec, PngRoundTripKeepsEveryPixel) {
    // Unequal sides catch a mix-up of width and height.
    const Image original = Gradient(7, 5);
    const auto png = EncodePng(original);
    ASSERT_GE(png.size(), 8u);
    EXPECT_EQ(png[0], 0x89);
    EXPECT_EQ(png[1], 'P');
    std::string error;
    const auto decoded = DecodeImage(png, &error);
    ASSERT_TRUE(decoded) << error;
    EXPECT_EQ(decoded->width, 7);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->pixels, original.pixels);
}

TEST(ImageCodec, OpaquePngAndJpegDropAlpha) {
    const Image original = Gradient(16, 16);
    const auto rgb = DecodeImage(EncodePng(original, false));
    ASSERT_TRUE(rgb);
    EXPECT_EQ(rgb->At(3, 4), glm::u8vec4(original.At(3, 4).r, original.At(3, 4).g, 77, 255));

    const auto jpeg = DecodeImage(EncodeJpeg(original, 95));
    ASSERT_TRUE(jpeg);
    const glm::u8vec4 a = jpeg->At(8, 8), b = original.At(8, 8);
    // JPEG loses detail, so colours are compared with a tolerance. Alpha must be exactly 255,
    // although the original has 128 at (8, 8), because JPEG stores none.
    EXPECT_NEAR(a.r, b.r, 12);
    EXPECT_NEAR(a.g, b.g, 12);
    EXPECT_EQ(a.a, 255);
}

TEST(ImageCodec, GarbageAndEmptyImagesFailCleanly) {
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4, 5};
    std::string error;
    EXPECT_FALSE(DecodeImage(junk, &error));
    EXPECT_FALSE(error.empty());
    // An empty picture gives an empty byte vector rather than a PNG of size zero.
    EXPECT_TRUE(EncodePng(Image()).empty());
    EXPECT_FALSE(LoadImageFile("/nonexistent/picture.png", &error));
    EXPECT_EQ(error, "cannot open /nonexistent/picture.png");
}

TEST(ImageCodec, WritingReplacesTheFileAndLeavesNoTemporary) {
    testing_support::TempDir dir;
    const std::string path =
        (dir.Path() / "selfie.jpg").string();  // named .jpg, holds PNG: readers go by content
    { std::ofstream(path) << "old"; }
    // A file that merely has the name a fixed temporary would have is somebody else's.
    { std::ofstream(path + ".tmp") << "not ours"; }
    const Image picture = Gradient(4, 4);
    ASSERT_TRUE(WritePngFile(picture, path));
    ASSERT_TRUE(WriteJpegFile(picture, (dir.Path() / "thumb.jpg").string()));
    // Loading succeeds although the name ends in .jpg and the bytes are PNG, since the format is
    // taken from the content.
    const auto back = LoadImageFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, picture.pixels);
    std::ifstream untouched(path + ".tmp");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(untouched), {}), "not ours");
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    // A directory lists its entries in no fixed order, so the names are sorted before comparing.
    // The exact list also proves that no temporary file stayed behind.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"selfie.jpg", "selfie.jpg.tmp", "thumb.jpg"}));
}

TEST(ImageCodec, AFileThatCannotBeWrittenFailsAndLeavesWhatWasThere) {
    testing_support::TempDir dir;
    const auto path = dir.Path() / "shot.png";
    // The inner folder keeps the target from being empty, so it can be neither overwritten as a
    // file nor replaced as an empty directory.
    std::filesystem::create_directories(path / "inner");  // a folder has the name
    LogCapture log;
    EXPECT_FALSE(WritePngFile(Gradient(4, 4), path.string()));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(std::filesystem::is_directory(path / "inner"));
    // Still one entry: the failed write has cleaned up after itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(Image, FlipRowsSwapsTopAndBottom) {
    // The heights cover a single row that must stay, a plain swap, and an odd count with a fixed
    // middle row: rows 0, 1, 2 become 2, 1, 0.
    for (int h : {1, 2, 3}) {
        Image image(2, h);
        for (int y = 0; y < h; ++y) image.Set(0, y, glm::u8vec4(static_cast<std::uint8_t>(y)));
        image.FlipRows();
        for (int y = 0; y < h; ++y) EXPECT_EQ(image.At(0, y).r, h - 1 - y) << "height " << h;
    }
}

}  // namespace
}  // namespace eng
