/*
 * Writes pointer calls as JSON lines during a run and feeds them back later by frame number. The
 * recorder listens to the input's raw event, so it also keeps calls the input goes on to ignore.
 * Load checks the text line by line and builds a list whose frames never decrease; Feed walks that
 * list once with a cursor and makes the same pointer calls again.
 */
#include "engine/input/input_recording.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {
namespace {

const char* KindName(PointerEventKind kind) {
    switch (kind) {
        case PointerEventKind::Down:
            return "down";
        case PointerEventKind::Move:
            return "move";
        case PointerEventKind::Up:
            return "up";
    }
    return "down";
}

std::optional<PointerEventKind> KindFromName(const std::string& name) {
    if (name == "down") return PointerEventKind::Down;
    if (name == "move") return PointerEventKind::Move;
    if (name == "up") return PointerEventKind::Up;
    return std::nullopt;
}

// Events arrive between ticks; the next tick is the first to see them.
uint64_t FrameThatSeesIt() {
    const World* world = World::Current();
    // With frameCount at 41 an event is stamped 42; with no world yet it is stamped 1.
    return world ? world->Time().frameCount + 1 : 1;
}

}  // namespace

std::unique_ptr<InputRecorder> InputRecorder::Open(const std::filesystem::path& path, Input& input,
                                                   std::string* error) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        if (error) *error = "cannot write the recording '" + path.string() + "': " + std::strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<InputRecorder>(new InputRecorder(file, input));
}

InputRecorder::InputRecorder(std::FILE* f, Input& input) : file(f) {
    // The header is written before subscribing, so no event can come ahead of it; Load accepts a
    // header on the first line only.
    nlohmann::ordered_json header;
    header["recording"] = 1;
    header["width"] = input.ScreenSize().x;
    header["height"] = input.ScreenSize().y;
    WriteLine(header.dump());
    subscription = Subscription(input.OnPointerEvent, [this](const PointerEvent& e) {
        nlohmann::ordered_json line;
        line["frame"] = FrameThatSeesIt();
        line["finger"] = e.id;
        line["kind"] = KindName(e.kind);
        line["x"] = e.position.x;
        line["y"] = e.position.y;
        WriteLine(line.dump());
    });
}

InputRecorder::~InputRecorder() {
    // The handler writes through the file, so it has to be detached before the file closes.
    subscription.Reset();
    std::fclose(file);
}

void InputRecorder::WriteLine(const std::string& text) {
    // Line by line, so a killed run still leaves a recording that replays up to that point.
    std::fputs(text.c_str(), file);
    std::fputc('\n', file);
    std::fflush(file);
}

void InputRecorder::Finish(uint64_t lastFrame) {
    // A second call must write nothing, because Load refuses any non-empty line after the closing
    // one.
    if (finished) return;
    finished = true;
    subscription.Reset();
    nlohmann::ordered_json line;
    line["frame"] = lastFrame;
    line["end"] = true;
    WriteLine(line.dump());
}

std::optional<InputReplay> InputReplay::Load(const std::filesystem::path& path, std::string* error) {
    // Line number 0 stands for a failure of the whole file and is left out of the message.
    auto fail = [&](int lineNumber, const std::string& why) -> std::optional<InputReplay> {
        if (error)
            *error = path.string() + (lineNumber > 0 ? ":" + std::to_string(lineNumber) : std::string()) +
                     ": " + why;
        return std::nullopt;
    };
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(0, "cannot read the recording");
    InputReplay replay;
    std::string text;
    int lineNumber = 0;
    uint64_t previousFrame = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        // Blank lines are skipped but still counted, so reported numbers match the file.
        if (text.empty()) continue;
        if (replay.hasEnd) return fail(lineNumber, "a line after the end of the recording");
        // The last argument turns exceptions off: bad text gives a discarded value, which the
        // object check below refuses.
        nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
        if (!line.is_object()) return fail(lineNumber, "not a JSON object");
        if (lineNumber == 1) {
            // Indexing a missing key yields null here, so an absent field fails its type check
            // just like one of the wrong type.
            if (!line.contains("recording") || !line["width"].is_number_integer() ||
                !line["height"].is_number_integer())
                return fail(lineNumber, "not an input recording (no header line)");
            replay.screenSize = {line["width"].get<int>(), line["height"].get<int>()};
            continue;
        }
        // The parser stores whole numbers from 0 up as unsigned, so both -1 and 1.5 are refused.
        if (!line["frame"].is_number_unsigned())
            return fail(lineNumber, "'frame' must be a whole number >= 0");
        uint64_t frame = line["frame"].get<uint64_t>();
        // Equal frames are fine, since one frame may see several events. Feed stops at the first
        // later frame, so it relies on this order.
        if (frame < previousFrame) return fail(lineNumber, "frames must not go back");
        previousFrame = frame;
        if (line.contains("end")) {
            replay.hasEnd = true;
            // The closing frame may lie past the last event, which lets a replay run through a
            // quiet tail.
            replay.lastFrame = frame;
            continue;
        }
        if (!line["finger"].is_number_integer()) return fail(lineNumber, "'finger' must be a whole number");
        if (!line["kind"].is_string()) return fail(lineNumber, "'kind' must be down, move or up");
        auto kind = KindFromName(line["kind"].get<std::string>());
        if (!kind) return fail(lineNumber, "'kind' must be down, move or up");
        if (!line["x"].is_number() || !line["y"].is_number())
            return fail(lineNumber, "'x' and 'y' must be numbers");
        float x = line["x"].get<float>();
        float y = line["y"].get<float>();
        // JSON fractions are read as doubles, so a value such as 1e39 is a valid number yet too
        // large for a float.
        if (!std::isfinite(x) || !std::isfinite(y)) return fail(lineNumber, "'x' and 'y' must be finite");
        replay.events.push_back({frame, PointerEvent{*kind, line["finger"].get<int>(), glm::vec2(x, y)}});
        replay.lastFrame = frame;
    }
    if (lineNumber == 0) return fail(0, "the recording is empty");
    return replay;
}

void InputReplay::Feed(uint64_t frame, Input& input) {
    // Events of frames already gone (a replay started late) are still fed, in order, rather than lost.
    while (next < events.size() && events[next].frame <= frame) {
        // The cursor moves on before the call, so an event is fed once. With events at frames 5, 5
        // and 9, feeding frame 7 sends two and leaves the third waiting.
        const PointerEvent& e = events[next++].event;
        switch (e.kind) {
            case PointerEventKind::Down:
                input.PointerDown(e.id, e.position);
                break;
            case PointerEventKind::Move:
                input.PointerMove(e.id, e.position);
                break;
            case PointerEventKind::Up:
                input.PointerUp(e.id, e.position);
                break;
        }
    }
}

}  // namespace eng
