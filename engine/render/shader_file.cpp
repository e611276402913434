// The shader file format of the game's content (paint, clear and layer passes, custom looks):
//
//   #pragma kurlos blend alpha            opaque | alpha | premultiplied | additive | multiply
//   #pragma kurlos queue transparent      opaque | transparent | <number>
//   #pragma kurlos ztest off              on | off      (also: zwrite, cull back|front|off)
//   #pragma kurlos property _Radius float 0.05
//   #pragma kurlos property _PaintColor color 1 1 1 1      (also: vector x y z w, texture white|black|clear)
//   #pragma kurlos vertex                 starts the vertex stage (optional: none = full-texture pass)
//   #pragma kurlos fragment               starts the fragment stage
//
// Directives may only appear before the first stage line; errors name the file's own line numbers.

#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/render/shader.h"

namespace eng {
namespace {

// Leaves *out untouched when the word is neither on nor off. The comma expressions assign first
// and then return true.
bool ParseOnOff(const std::string& word, bool* out) {
    if (word == "on") return *out = true, true;
    if (word == "off") return *out = false, true;
    return false;
}

// Reads one directive from the words after the prefix and writes it straight into desc. On failure
// it fills *problem, which must not be null, and returns false; desc may then be partly changed,
// which does no harm because Parse gives up on the whole file.
bool ParseDirective(std::istringstream& words, ShaderDesc& desc, std::string* problem) {
    std::string key;
    words >> key;
    std::string value;
    if (key == "blend") {
        words >> value;
        if (value == "opaque")
            desc.state.blend = BlendMode::Opaque;
        else if (value == "alpha")
            desc.state.blend = BlendMode::Alpha;
        else if (value == "premultiplied")
            desc.state.blend = BlendMode::Premultiplied;
        else if (value == "additive")
            desc.state.blend = BlendMode::Additive;
        else if (value == "multiply")
            desc.state.blend = BlendMode::Multiply;
        else
            return *problem = "unknown blend mode '" + value + "'", false;
        return true;
    }
    if (key == "queue") {
        words >> value;
        if (value == "opaque")
            desc.queue = kQueueOpaque;
        else if (value == "transparent")
            desc.queue = kQueueTransparent;
        else {
            // std::stoi throws both for text that doesn't start with a number, a missing word
            // included, and for a number too big for int. The catch turns either into the same
            // message, so no exception leaves the parser.
            try {
                desc.queue = std::stoi(value);
            } catch (...) {
                return *problem = "unknown queue '" + value + "'", false;
            }
        }
        return true;
    }
    if (key == "ztest" || key == "zwrite") {
        words >> value;
        bool on = true;
        // The starting value of on is never used: either ParseOnOff sets it or this line returns.
        // The key then picks which of the two depth flags is written.
        if (!ParseOnOff(value, &on)) return *problem = key + " takes on or off", false;
        (key == "ztest" ? desc.state.depthTest : desc.state.depthWrite) = on;
        return true;
    }
    if (key == "cull") {
        words >> value;
        if (value == "back")
            desc.state.cull = CullMode::Back;
        else if (value == "front")
            desc.state.cull = CullMode::Front;
        else if (value == "off")
            desc.state.cull = CullMode::Off;
        else
            return *problem = "cull takes back, front or off", false;
        return true;
    }
    if (key == "property") {
        ShaderProperty p;
        std::string type;
        words >> p.name >> type;
        // The empty test has to come first, since it also covers a directive with no name at all.
        if (p.name.empty() || p.name[0] != '_') return *problem = "property names start with '_'", false;
        if (type == "float") {
            p.type = PropertyType::Float;
            // Only x is read for a float; y, z and w keep the defaults of ShaderProperty.
            if (!(words >> p.value.x)) return *problem = "float property needs a value", false;
        } else if (type == "color" || type == "vector") {
            // Both kinds read the same four numbers, and only the stored type tells them apart
            // later.
            p.type = type == "color" ? PropertyType::Color : PropertyType::Vector;
            if (!(words >> p.value.x >> p.value.y >> p.value.z >> p.value.w))
                return *problem = type + " property needs four values", false;
        } else if (type == "texture") {
            p.type = PropertyType::Texture;
            words >> p.texture;
            if (p.texture != "white" && p.texture != "black" && p.texture != "clear")
                return *problem = "texture default must be white, black or clear", false;
        } else {
            return *problem = "unknown property type '" + type + "'", false;
        }
        // Reached only after the whole declaration has parsed, so a rejected property never enters
        // the list. Properties keep the order of the file.
        desc.properties.push_back(std::move(p));
        return true;
    }
    *problem = "unknown directive '" + key + "'";
    return false;
}

}  // namespace

// Walks the text line by line with a section marker that only moves forward: header, then vertex
// if there is one, then fragment. The first problem ends the parse with null and, if error is
// given, a message; nothing reaches Create before the whole text has been accepted.
std::shared_ptr<Shader> Shader::Parse(std::string_view text, std::string name, std::string* error) {
    ShaderDesc desc;
    desc.name = std::move(name);
    enum class Section { Header, Vertex, Fragment } section = Section::Header;
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    const std::string prefix = "#pragma kurlos";
    // getline removes only the '\n'. LoadFile reads in binary, so a file with CRLF endings keeps
    // its '\r' here; the word reads below skip it as white space, while stage text carries it
    // along.
    while (std::getline(in, line)) {
        ++lineNumber;
        const auto start = line.find_first_not_of(" \t");
        const bool directive = start != std::string::npos && line.compare(start, prefix.size(), prefix) == 0;
        if (!directive) {
            // Each stage line gets its newline back, which keeps the stage's line count equal to
            // the file's. Other lines of the header, such as comments, match neither section and
            // are dropped.
            if (section == Section::Vertex) desc.vertex += line + "\n";
            if (section == Section::Fragment) desc.fragment += line + "\n";
            continue;
        }
        std::istringstream words(line.substr(start + prefix.size()));
        std::string word;
        words >> word;
        if (word == "vertex" || word == "fragment") {
            const bool vertex = word == "vertex";
            // A stage counts as already given once it has text, so a second block for it is
            // refused. Vertex after fragment is refused even when no vertex text was seen.
            if ((vertex ? !desc.vertex.empty() : !desc.fragment.empty()) ||
                (vertex && section == Section::Fragment)) {
                if (error)
                    *error =
                        desc.name + ":" + std::to_string(lineNumber) + ": stage '" + word + "' out of place";
                return nullptr;
            }
            section = vertex ? Section::Vertex : Section::Fragment;
            (vertex ? desc.vertexFirstLine : desc.fragmentFirstLine) = lineNumber + 1;
            continue;
        }
        if (section != Section::Header) {
            if (error)
                *error = desc.name + ":" + std::to_string(lineNumber) + ": directives go before the stages";
            return nullptr;
        }
        // A fresh stream over the same text, because words has already consumed the key that
        // ParseDirective reads for itself.
        std::istringstream rest(line.substr(start + prefix.size()));
        std::string problem;
        if (!ParseDirective(rest, desc, &problem)) {
            if (error) *error = desc.name + ":" + std::to_string(lineNumber) + ": " + problem;
            return nullptr;
        }
    }
    // Only the fragment stage is required. A fragment marker with no line after it leaves the text
    // empty and ends here too.
    if (desc.fragment.empty()) {
        if (error) *error = desc.name + ": no fragment stage";
        return nullptr;
    }
    return Create(std::move(desc));
}

std::shared_ptr<Shader> Shader::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return nullptr;
    }
    // The extra parentheses around the first iterator keep this from being read as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The path doubles as the shader's name, so parse errors start with path and line number.
    return Parse(text, path, error);
}

}  // namespace eng
