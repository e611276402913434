#include "tools/artgen/hand_sprite.h"

#include "tools/artgen/palette.h"

namespace kurlos::artgen {

namespace {

struct Blob {
    enum Kind { Round, Oval } kind;
    glm::vec2 a, b;  // Round: min and max corners; Oval: centre and radii
    float radius;    // Round: corner radius; Oval: rotation in radians
};

// The hand as a few soft shapes; painting them grown by `grow` pixels gives the outline.
const Blob kHand[] = {
    {Blob::Oval, {58, 150}, {19, 42}, -0.55f},    // thumb
    {Blob::Round, {78, 12}, {116, 150}, 19.0f},   // index finger
    {Blob::Round, {54, 108}, {166, 222}, 36.0f},  // palm
    {Blob::Oval, {132, 122}, {19, 24}, 0.0f},     // middle finger, folded
    {Blob::Oval, {152, 134}, {17, 21}, 0.0f},     // ring finger
    {Blob::Oval, {166, 150}, {13, 17}, 0.0f},     // little finger
};

void Paint(Image& img, const Blob& blob, float grow, const glm::vec4& colour) {
    if (blob.kind == Blob::Round) {
        img.FillRoundRect(blob.a - grow, blob.b + grow, blob.radius + grow, colour, 1.5f);
    } else {
        img.FillEllipse(blob.a, blob.b + grow, colour, 1.5f, blob.radius);
    }
}

}  // namespace

Image PaintTutorialHand() {
    using namespace palette;
    Image img(192, 256, glm::vec4(0.0f));
    const glm::vec4 ink = Srgb(kInk);
    for (const Blob& blob : kHand) Paint(img, blob, 6.0f, ink);
    img.FillRoundRect({56, 208}, {160, 252}, 14, ink, 1.5f);
    for (const Blob& blob : kHand) Paint(img, blob, 0.0f, Srgb(kWhiteWarm));
    // The creases between the folded fingers and the nail of the pointing one.
    img.StrokeLine({122, 110}, {122, 138}, 4, ink, 1.5f);
    img.StrokeLine({142, 120}, {142, 148}, 4, ink, 1.5f);
    img.StrokeLine({157, 136}, {157, 160}, 4, ink, 1.5f);
    img.FillRoundRect({87, 20}, {107, 44}, 9, Srgb(kWallPink), 1.5f);
    img.SoftSpot({112, 176}, {40, 30}, Srgb(kRose, 0.35f));
    img.FillRoundRect({62, 214}, {154, 246}, 10, Srgb(kLilac), 1.5f);
    img.StrokeLine({70, 230}, {146, 230}, 3, Srgb(kLilacDeep), 1.5f);
    return img;
}

}  // namespace kurlos::artgen
