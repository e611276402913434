#pragma once
// The game trace: one JSON line per thing that happened in a run (a level set up, a phase entered,
// a button tapped, ...), written as it happens so that a killed run keeps every line it wrote.
// Two runs that played alike give the same lines, which is how a replay is checked.
//
// Every line holds "frame" (the frame count of the current world), "t" (its game time in
// seconds) and "event", then the event's own fields. Without an open trace, Emit does nothing,
// so game code reports events unconditionally.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scoped_current.h"

namespace eng {

class Trace : public ScopedCurrent<Trace> {
public:
    // Starts a new trace file (an old one is replaced); null with the reason when it can't be made.
    static std::unique_ptr<Trace> Open(const std::filesystem::path& path, std::string* error);
    ~Trace();

    // Adds a line to the current trace, if there is one. `fields` must be a JSON object (or null).
    static void Emit(const std::string& event, const nlohmann::json& fields = nullptr);

    void Write(const std::string& event, const nlohmann::json& fields);
    int LinesWritten() const { return lines; }

private:
    explicit Trace(std::FILE* file) : ScopedCurrent("game trace"), file(file) {}
    std::FILE* file;
    int lines = 0;
};

}  // namespace eng
