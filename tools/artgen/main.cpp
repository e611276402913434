// kurlos_artgen: writes the generated content (models, textures, fonts) that the game reads
// next to the authored content. Run by the build; output depends only on this program.
//
//   kurlos_artgen --out DIR [--fonts DIR]... [--stamp FILE]

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tools/artgen/character/character.h"
#include "tools/artgen/character/pieces.h"
#include "tools/artgen/item_icons.h"
#include "tools/artgen/kurlo_clusters.h"
#include "tools/artgen/makeup_textures.h"
#include "tools/artgen/salon.h"
#include "tools/artgen/selector_sprites.h"
#include "tools/artgen/text.h"
#include "tools/artgen/ui_sprites.h"

namespace fs = std::filesystem;

namespace {

int Fail(const std::string& message) {
    std::fprintf(stderr, "kurlos_artgen: %s\n", message.c_str());
    return 1;
}

// The first of the folders that holds the font; empty when none does.
fs::path FindFont(const std::vector<std::string>& dirs, const std::string& name) {
    std::error_code ec;
    for (const std::string& dir : dirs)
        if (fs::is_regular_file(fs::path(dir) / name, ec)) return fs::path(dir) / name;
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    std::string out, stamp;
    std::vector<std::string> fontDirs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--fonts" && i + 1 < argc) {
            fontDirs.push_back(argv[++i]);
        } else if (arg == "--stamp" && i + 1 < argc) {
            stamp = argv[++i];
        } else {
            return Fail("unknown argument " + arg +
                        "\nusage: kurlos_artgen --out DIR [--fonts DIR]... [--stamp FILE]");
        }
    }
    if (fontDirs.empty())
        fontDirs = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/comfortaa"};
    if (out.empty()) return Fail("--out DIR is required");

    std::error_code ec;
    for (const char* sub : {"models", "models/character", "fonts", "textures"}) {
        fs::create_directories(fs::path(out) / sub, ec);
        if (ec) return Fail("cannot create " + (fs::path(out) / sub).string() + ": " + ec.message());
    }

    // The UI fonts ship with the content, so the game never depends on system fonts: DejaVu Sans
    // for text, the rounded Comfortaa for titles and buttons (fonts-comfortaa).
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Comfortaa-Bold.ttf"}) {
        const fs::path from = FindFont(fontDirs, name);
        if (from.empty()) return Fail(std::string("no font ") + name + " in the --fonts folders");
        fs::copy_file(from, fs::path(out) / "fonts" / name, fs::copy_options::overwrite_existing, ec);
        if (ec) return Fail(std::string("cannot copy font ") + name + ": " + ec.message());
    }
    const kurlos::artgen::Font bold(FindFont(fontDirs, "DejaVuSans-Bold.ttf").string());
    if (!bold.Valid()) return Fail("cannot read DejaVuSans-Bold.ttf");

    std::string error;
    if (!kurlos::artgen::WriteSalon((fs::path(out) / "models" / "salon.glb").string(), bold, &error))
        return Fail(error);

    if (!kurlos::artgen::WriteCharacter((fs::path(out) / "models").string(), &error)) return Fail(error);
    if (!kurlos::artgen::WriteUiSprites(out, &error)) return Fail(error);
    if (!kurlos::artgen::WriteItemIcons(out, &error)) return Fail(error);
    if (!kurlos::artgen::WriteSelectorSprites(out, &error)) return Fail(error);
    if (!kurlos::artgen::WriteKurloClusters(out, &error)) return Fail(error);
    if (!kurlos::artgen::WriteMakeupTextures(out, &error)) return Fail(error);
    if (!kurlos::artgen::WriteHairStrands(out, &error)) return Fail(error);

    if (!stamp.empty()) {
        std::ofstream s(stamp);
        s << "generated\n";
    }
    return 0;
}
