// Log: the engine's debug log with info, warning and error levels.
// Every layer reports runtime failures here with a fixed text; tests attach a
// CapturingLogSink to assert on them, diagnostics attach a file sink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Receives every log line. Sinks are called on the main thread, in the order added.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    /// Sinks are not owned; remove a sink before it dies.
    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
    /// The standard-error sink is on by default; tests and the headless summary may turn it off.
    static void SetConsoleEnabled(bool enabled);
    static void SetConsoleMinimumLevel(LogLevel level);
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
