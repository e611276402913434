// kurlos_artpreview: renders generated glTF files into a PNG with a software rasteriser, to
// look at content without the game or a GPU.
//
//   kurlos_artpreview --out FILE.png [--size WxH] [--camera NODE | --eye x,y,z --target x,y,z]
//                     [--fov DEG] [--rig RIG.glb [--clip NAME --time SECONDS]] FILE.glb...

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <stb_image.h>
#include <stb_image_write.h>
#include <glm/gtc/quaternion.hpp>

#include "tools/artpreview/raster.h"

namespace {

// Components that sscanf cannot read stay 0, so "1,2" gives (1, 2, 0).
glm::vec3 ParseVec(const std::string& s) {
    glm::vec3 v(0.0f);
    std::sscanf(s.c_str(), "%f,%f,%f", &v.x, &v.y, &v.z);
    return v;
}

}  // namespace

// --sheet OUT.png COLUMNS IN.png...: tiles finished previews into one picture to compare them.
int Sheet(int argc, char** argv) {
    const std::string out = argv[2];
    // The row count below divides by this, and atoi gives 0 for text that is not a number, so one
    // column is the least allowed.
    const int columns = std::max(1, std::atoi(argv[3]));
    std::vector<unsigned char*> images;
    std::vector<glm::ivec2> sizes;
    int w = 0, h = 0;
    for (int i = 4; i < argc; ++i) {
        int iw, ih, n;
        unsigned char* px = stbi_load(argv[i], &iw, &ih, &n, 4);
        // An unreadable picture takes no cell; the ones after it move up.
        if (!px) continue;
        w = std::max(w, iw);
        h = std::max(h, ih);
        images.push_back(px);
        sizes.push_back({iw, ih});
    }
    // Rounds up so a part-filled last row still gets space: 5 pictures in 2 columns need (5 + 2 -
    // 1) / 2 = 3 rows. Every cell has the largest width and height found, and the 255 fill leaves
    // opaque white around smaller pictures.
    const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
    std::vector<unsigned char> sheet(static_cast<size_t>(w) * columns * h * rows * 4, 255);
    for (size_t k = 0; k < images.size(); ++k) {
        // Cells fill left to right, then down: with 3 columns, k = 4 lands at ox = w, oy = h.
        const int ox = static_cast<int>(k) % columns * w, oy = static_cast<int>(k) / columns * h;
        for (int y = 0; y < sizes[k].y; ++y)
            for (int x = 0; x < sizes[k].x; ++x)
                for (int c = 0; c < 4; ++c)
                    sheet[(static_cast<size_t>(oy + y) * w * columns + ox + x) * 4 + c] =
                        images[k][(static_cast<size_t>(y) * sizes[k].x + x) * 4 + c];
        stbi_image_free(images[k]);
    }
    return stbi_write_png(out.c_str(), w * columns, h * rows, 4, sheet.data(), w * columns * 4) ? 0 : 1;
}

int main(int argc, char** argv) {
    using namespace kurlos::artpreview;
    // Sheet reads argv[2] and argv[3] without checking, so the argument count has to be tested
    // here first.
    if (argc >= 4 && std::string(argv[1]) == "--sheet") return Sheet(argc, argv);
    std::string out = "/tmp/preview.png", cameraNode, rig, clip;
    int width = 540, height = 960;
    float time = 0.0f, fov = 40.0f;
    bool haveEye = false;
    glm::vec3 eye(0, 1.5f, 3), target(0, 1.2f, 0);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own index, so an option's value is not seen again as a file name.
        auto next = [&]() { return i + 1 < argc ? std::string(argv[++i]) : std::string(); };
        if (a == "--out")
            out = next();
        else if (a == "--size")
            std::sscanf(next().c_str(), "%dx%d", &width, &height);
        else if (a == "--camera")
            cameraNode = next();
        else if (a == "--eye")
            eye = ParseVec(next()), haveEye = true;
        else if (a == "--target")
            target = ParseVec(next());
        else if (a == "--fov")
            fov = std::stof(next());
        else if (a == "--rig")
            rig = next();
        else if (a == "--clip")
            clip = next();
        else if (a == "--time")
            time = std::stof(next());
        else
            files.push_back(a);
    }
    Scene scene;
    std::string error;
    // The rig goes first because Scene::Load looks up its posed joints while it skins each mesh;
    // afterwards the vertices are fixed.
    if (!rig.empty() && !scene.LoadRig(rig, clip, time, &error)) {
        std::fprintf(stderr, "rig: %s\n", error.c_str());
        return 1;
    }
    for (const auto& f : files) {
        if (!scene.Load(f, glm::mat4(1.0f), &error)) {
            std::fprintf(stderr, "%s: %s\n", f.c_str(), error.c_str());
            return 1;
        }
    }
    Camera cam;
    cam.yfov = glm::radians(fov);
    glm::mat4 node;
    // An explicit --eye beats --camera, and a camera node that no loaded file has falls back to
    // eye and target.
    if (!cameraNode.empty() && !haveEye && scene.FindNode(cameraNode, &node)) {
        cam.world = node;
    } else {
        // quatLookAt turns -Z towards the target, which is the direction Camera looks along.
        cam.world = glm::translate(glm::mat4(1.0f), eye) *
                    glm::mat4_cast(glm::quatLookAt(glm::normalize(target - eye), glm::vec3(0, 1, 0)));
    }
    const std::vector<unsigned char> px = Render(scene, cam, Light{}, width, height, 2);
    if (!stbi_write_png(out.c_str(), width, height, 4, px.data(), width * 4)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s: %zu triangles\n", out.c_str(), scene.Triangles().size());
    return 0;
}
