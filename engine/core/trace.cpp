#include "engine/core/trace.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/world.h"

namespace eng {
namespace {

// The game's numbers are floats; written at a float's precision, 0.2f reads "0.2", not
// "0.20000000298023224".
double AsFloat(double value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", value);
    return std::strtod(text, nullptr);
}

}  // namespace

std::unique_ptr<Trace> Trace::Open(const std::filesystem::path& path, std::string* error) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot write the trace '" + path.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<Trace>(new Trace(file));
}

Trace::~Trace() {
    std::fclose(file);
}

void Trace::Emit(const std::string& event, const nlohmann::json& fields) {
    if (Trace* trace = Current()) trace->Write(event, fields);
}

void Trace::Write(const std::string& event, const nlohmann::json& fields) {
    // An ordered object keeps the common fields first, so lines read alike and diff well.
    nlohmann::ordered_json line;
    const World* world = World::Current();
    line["frame"] = world ? world->Time().frameCount : 0;
    // Game time to the tenth of a millisecond: enough to order events, short enough to read.
    line["t"] = world ? std::round(world->Time().time * 10000.0) / 10000.0 : 0.0;
    line["event"] = event;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it)
            line[it.key()] =
                it.value().is_number_float() ? nlohmann::json(AsFloat(it.value().get<double>())) : it.value();
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    // Flushed line by line: the kernel keeps what was written even if the process is killed.
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    ++lines;
}

}  // namespace eng
