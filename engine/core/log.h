#pragma once
// The game's log: fixed English messages at three levels, with an optional context object.
// Sinks receive every line; tests install a LogCapture to assert exact texts.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Object;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string message;
    std::string contextName;  // the context object's name, empty when none
};

class Log {
public:
    static void Info(std::string_view message, const Object* context = nullptr);
    static void Warning(std::string_view message, const Object* context = nullptr);
    static void Error(std::string_view message, const Object* context = nullptr);
    static void Write(LogLevel level, std::string_view message, const Object* context = nullptr);

    using Sink = std::function<void(const LogEntry&)>;
    // Returns a token for RemoveSink. The stderr sink is installed by default.
    static int AddSink(Sink sink);
    static void RemoveSink(int token);
    static void SetStderrEnabled(bool enabled);
    static void SetMinimumStderrLevel(LogLevel level);

    // Counts since start; autoplay fails on any error.
    static int ErrorCount();
    static int WarningCount();
};

// Collects log lines for as long as it lives; silences stderr meanwhile.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(std::string_view message) const;
    bool Contains(LogLevel level, std::string_view message) const;
    int Count(LogLevel level) const;
    void Clear() { entries.clear(); }

private:
    std::vector<LogEntry> entries;
    int token = 0;
    bool stderrWas = true;
};

}  // namespace eng
