// kurlos_artpreview: renders generated glTF files into a PNG with a software rasteriser, to
// look at content without the game or a GPU.
//
//   kurlos_artpreview --out FILE.png [--size WxH] [--camera NODE | --eye x,y,z --target x,y,z]
//                     [--fov DEG] [--rig RIG.glb [--clip NAME --time SECONDS]] FILE.glb...

#include <cstdio>
#include <string>
#include <vector>

#include <stb_image_write.h>
#include <glm/gtc/quaternion.hpp>

#include "tools/artpreview/raster.h"

namespace {

glm::vec3 ParseVec(const std::string& s) {
    glm::vec3 v(0.0f);
    std::sscanf(s.c_str(), "%f,%f,%f", &v.x, &v.y, &v.z);
    return v;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace kurlos::artpreview;
    std::string out = "/tmp/preview.png", cameraNode, rig, clip;
    int width = 540, height = 960;
    float time = 0.0f, fov = 40.0f;
    bool haveEye = false;
    glm::vec3 eye(0, 1.5f, 3), target(0, 1.2f, 0);
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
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
    if (!cameraNode.empty() && !haveEye && scene.FindNode(cameraNode, &node)) {
        cam.world = node;
    } else {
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
