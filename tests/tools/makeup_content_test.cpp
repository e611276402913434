// The generated makeup masks against every generated head's face: lipstick lands on the lips,
// eyeshadow on the lids and not in the eyes, stickers on bare cheek skin.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "tests/tools/gltf_reading.h"

namespace kurlos::testing {
namespace {

// One face texture together with the file name of the head it came from, which the failure
// messages print.
struct Face {
    std::string head;
    eng::Image image;
};

// Collects the face textures from the head files on disk, so a newly generated head is tested
// without being listed here. Files that fail to load or hold no images are skipped silently; the
// test's minimum count notices if too few remain.
std::vector<Face> Faces() {
    std::vector<Face> faces;
    for (const auto& entry : std::filesystem::directory_iterator(GeneratedPath("models/character"))) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can only match at the start, so this is a prefix test.
        if (name.rfind("head_", 0) != 0 || entry.path().extension() != ".glb") continue;
        tinygltf::Model model;
        std::string error;
        if (!LoadGlb(entry.path().string(), &model, &error) || model.images.empty()) continue;
        for (const tinygltf::Image& picture : model.images) {
            // Four components are required because the bytes are taken over below as RGBA pixels.
            if (picture.name.find("_face") == std::string::npos || picture.component != 4) continue;
            eng::Image image(picture.width, picture.height);
            image.pixels = picture.image;
            faces.push_back({name, std::move(image)});
        }
    }
    return faces;
}

// Sum of the channel differences, 0 to 765, with alpha ignored. The 8-bit channels are promoted to
// int before subtracting, so a negative difference does not wrap.
int Difference(glm::u8vec4 a, glm::u8vec4 b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// What the face shows under a mask's core (alpha of at least 0.9), as shares of that core.
struct Under {
    int core = 0;
    float unlikeSkin = 0;  // far from the forehead's skin
    float white = 0;       // the whites of the eyes
    float dark = 0;        // lashes, brows, pupils
};

Under Survey(const eng::Image& face, const eng::Image& mask) {
    // The reference skin tone is a single pixel on the vertical centre line, 30% of the way down
    // the texture; the unlikeSkin share depends on it.
    const glm::u8vec4 skin = face.At(face.width / 2, static_cast<int>(face.height * 0.3f));
    Under u;
    int unlike = 0, white = 0, dark = 0;
    for (int y = 0; y < face.height; ++y)
        for (int x = 0; x < face.width; ++x) {
            // Face and mask may differ in size, so the pixel is scaled across, multiplying before
            // dividing: with a 1024-wide face and a 512-wide mask, x = 1023 reads mask column 511.
            // Alpha 230 of 255 is about 0.9.
            if (mask.At(x * mask.width / face.width, y * mask.height / face.height).a < 230) continue;
            const glm::u8vec4 c = face.At(x, y);
            ++u.core;
            // Each comparison adds 0 or 1. The three tests are independent, so one pixel can count
            // as both unlike skin and white, or unlike skin and dark.
            unlike += Difference(c, skin) > 60;
            white += c.r > 235 && c.g > 235 && c.b > 235;
            dark += c.r + c.g + c.b < 250;
        }
    // An empty core leaves every share at 0 and avoids dividing by zero. Zero shares would pass
    // the upper-limit checks, so the test asserts core > 0 first.
    if (u.core == 0) return u;
    u.unlikeSkin = static_cast<float>(unlike) / u.core;
    u.white = static_cast<float>(white) / u.core;
    u.dark = static_cast<float>(dark) / u.core;
    return u;
}

eng::Image Mask(const char* name) {
    std::string error;
    auto image = eng::LoadImageFile(GeneratedPath(std::string("textures/makeup/") + name), &error);
    // EXPECT and not ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void.
    EXPECT_TRUE(image) << name << ": " << error;
    // The 1x1 stand-by keeps Survey in range after a failed load: x * 1 / face.width is 0 for
    // every x.
    return image ? *image : eng::Image(1, 1);
}

TEST(MakeupContent, EveryLayerLandsOnItsPartOfEveryFace) {
    const std::vector<Face> faces = Faces();
    // Without this minimum, an empty folder would leave the loop with nothing to check and the
    // test would pass.
    ASSERT_GE(faces.size(), 4u);
    const eng::Image lips = Mask("lips.png"), lids = Mask("lids.png");
    for (const Face& face : faces) {
        const Under onLips = Survey(face.image, lips);
        ASSERT_GT(onLips.core, 0) << face.head;
        // Only a quarter of the core has to differ from the forehead, which leaves room for lips
        // close to the skin tone.
        EXPECT_GT(onLips.unlikeSkin, 0.25f) << face.head << ": lipstick misses the lips";

        const Under onLids = Survey(face.image, lids);
        ASSERT_GT(onLids.core, 0) << face.head;
        EXPECT_LT(onLids.white, 0.03f) << face.head << ": eyeshadow in the eyes";
        // Some dark pixels must lie under the mask: eyeshadow placed on a plain forehead would
        // pass the white check above but fail here.
        EXPECT_GT(onLids.dark, 0.01f) << face.head << ": eyeshadow away from the lash line";

        for (const char* sticker : {"sticker_heart.png", "sticker_star.png", "sticker_sparkle.png"}) {
            const Under onCheek = Survey(face.image, Mask(sticker));
            ASSERT_GT(onCheek.core, 0) << face.head << " " << sticker;
            EXPECT_LT(onCheek.unlikeSkin, 0.1f) << face.head << " " << sticker << ": not on bare cheek";
        }
    }
}

}  // namespace
}  // namespace kurlos::testing
