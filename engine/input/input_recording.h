#pragma once
// Recording and replaying what the fingers did. A recording is JSON lines: a header with the
// screen size, one line per pointer call ({"frame","finger","kind":"down|move|up","x","y"}),
// and a last line {"frame":N,"end":true} with the run's last frame. "frame" is the world frame
// that first sees the event, so a replay feeds it just before that frame's tick, wherever in the
// frame loop it was first made (a window event before the tick, the bot's tap after it).
// With a seed and the fixed step, a replay repeats the run exactly.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/input/input.h"

namespace eng {

class InputRecorder {
public:
    // Starts recording every call into `input` (an old file is replaced).
    static std::unique_ptr<InputRecorder> Open(const std::filesystem::path& path, Input& input,
                                               std::string* error);
    ~InputRecorder();
    // Writes the closing line; called once, with the world's frame count when the run ends.
    void Finish(uint64_t lastFrame);

private:
    InputRecorder(std::FILE* file, Input& input);
    void WriteLine(const std::string& text);
    std::FILE* file;
    Subscription subscription;
    bool finished = false;
};

struct RecordedPointerEvent {
    uint64_t frame = 0;
    PointerEvent event;
};

class InputReplay {
public:
    // Reads a whole recording; a malformed line fails with its line number.
    static std::optional<InputReplay> Load(const std::filesystem::path& path, std::string* error);

    // Feeds `input` every event recorded for `frame`, in recorded order.
    void Feed(uint64_t frame, Input& input);
    // The last frame of the recorded run: a replay stops after ticking it. A recording cut short
    // (the run was killed) ends with its last event.
    uint64_t LastFrame() const { return lastFrame; }
    bool HasEnd() const { return hasEnd; }
    glm::ivec2 ScreenSize() const { return screenSize; }
    const std::vector<RecordedPointerEvent>& Events() const { return events; }

private:
    std::vector<RecordedPointerEvent> events;
    size_t next = 0;
    uint64_t lastFrame = 0;
    bool hasEnd = false;
    glm::ivec2 screenSize{0};
};

}  // namespace eng
