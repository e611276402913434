/*
 * Holds one process-wide log state and sends each message through Write. Write counts warnings and
 * errors, prints to stderr if the switch and minimum level allow it, then calls the sinks in the
 * order they were added. LogCapture is built on the same sink list: it registers itself on
 * construction and unregisters on destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

#include "engine/core/object.h"

namespace eng {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Sink>> sinks;
    int nextToken = 1;
    bool stderrEnabled = true;
    LogLevel minimumStderr = LogLevel::Info;
    int errors = 0;
    int warnings = 0;
};

// Built on first call, so logging also works while other static objects are being initialised.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace

void Log::Info(std::string_view message, const Object* context) { Write(LogLevel::Info, message, context); }
void Log::Warning(std::string_view message, const Object* context) {
    Write(LogLevel::Warning, message, context);
}
void Log::Error(std::string_view message, const Object* context) { Write(LogLevel::Error, message, context); }

void Log::Write(LogLevel level, std::string_view message, const Object* context) {
    LogState& s = State();
    if (level == LogLevel::Error) ++s.errors;
    if (level == LogLevel::Warning) ++s.warnings;
    LogEntry entry{level, std::string(message), context ? context->Name() : std::string()};
    // Relies on LogLevel being declared in rising severity. The threshold affects stderr only:
    // with a minimum of Error, a warning is still counted and still reaches the sinks.
    if (s.stderrEnabled && level >= s.minimumStderr) {
        if (entry.contextName.empty()) {
            std::fprintf(stderr, "[%s] %s\n", LevelName(level), entry.message.c_str());
        } else {
            std::fprintf(stderr, "[%s] %s (%s)\n", LevelName(level), entry.message.c_str(),
                         entry.contextName.c_str());
        }
    }
    // A sink may add or remove sinks; iterate over a snapshot.
    auto sinks = s.sinks;
    // A sink removed during this loop still gets the current entry; one added during it first sees
    // the next.
    for (auto& [token, sink] : sinks) sink(entry);
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    int token = s.nextToken++;
    s.sinks.emplace_back(token, std::move(sink));
    return token;
}

// Tokens are not reused, so an unknown or already removed one matches nothing and is ignored.
void Log::RemoveSink(int token) {
    auto& sinks = State().sinks;
    for (auto it = sinks.begin(); it != sinks.end(); ++it) {
        if (it->first == token) {
            sinks.erase(it);
            return;
        }
    }
}

void Log::SetStderrEnabled(bool enabled) { State().stderrEnabled = enabled; }
void Log::SetMinimumStderrLevel(LogLevel level) { State().minimumStderr = level; }
int Log::ErrorCount() { return State().errors; }
int Log::WarningCount() { return State().warnings; }

// The sink captures this, so the capture must stay at one address until its destructor removes the
// sink.
LogCapture::LogCapture() {
    stderrWas = State().stderrEnabled;
    State().stderrEnabled = false;
    token = Log::AddSink([this](const LogEntry& e) { entries.push_back(e); });
}

// Puts back the setting found at construction, so nested captures must end in reverse order.
LogCapture::~LogCapture() {
    Log::RemoveSink(token);
    State().stderrEnabled = stderrWas;
}

bool LogCapture::Contains(std::string_view message) const {
    for (const auto& e : entries)
        if (e.message == message) return true;
    return false;
}

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    for (const auto& e : entries)
        if (e.level == level && e.message == message) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries)
        if (e.level == level) ++n;
    return n;
}

}  // namespace eng
