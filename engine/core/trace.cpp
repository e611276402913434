#include "engine/core/trace.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "engine/core/world.h"

namespace eng {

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
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    text += '\n';
    // Flushed line by line: the kernel keeps what was written even if the process is killed.
    std::fwrite(text.data(), 1, text.size(), file);
    std::fflush(file);
    ++lines;
}

}  // namespace eng
