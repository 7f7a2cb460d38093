/*
 * Writes each log line to standard error and then to the registered sinks, all from one shared
 * state. The console switch and minimum level filter only the console; sinks receive every level.
 * CapturingLogSink is such a sink: it registers itself for its lifetime and keeps the lines for
 * later counting.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/CapturingLogSink.h"

namespace engine {
namespace {

struct LogState {
    std::vector<LogSink*> sinks;
    bool console = true;
    LogLevel consoleMin = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so logging from another file's static initialisation already finds it
    // ready.
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Levels compare by their order in the enum, Info lowest and Error highest.
    if (s.console && level >= s.consoleMin) {
        // The precision bounds the read, because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
    // A sink may remove itself while writing; walk a copy.
    const std::vector<LogSink*> sinks = s.sinks;
    // A sink added during this walk gets its first line from the next Write.
    for (LogSink* sink : sinks)
        sink->Write(level, text);
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::AddSink(LogSink* sink) {
    State().sinks.push_back(sink);
}

void Log::RemoveSink(LogSink* sink) {
    auto& sinks = State().sinks;
    // Drops every entry for this sink, so one added twice is gone after one call; an unknown sink
    // changes nothing.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
}

void Log::SetConsoleEnabled(bool enabled) {
    State().console = enabled;
}
void Log::SetConsoleMinimumLevel(LogLevel level) {
    State().consoleMin = level;
}

CapturingLogSink::CapturingLogSink(bool silenceConsole) : silenced_(silenceConsole) {
    Log::AddSink(this);
    if (silenced_) Log::SetConsoleEnabled(false);
}

CapturingLogSink::~CapturingLogSink() {
    Log::RemoveSink(this);
    if (silenced_) Log::SetConsoleEnabled(true);
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    // The text is copied because the view may not outlive the call.
    lines_.push_back({level, std::string(text)});
}

bool CapturingLogSink::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts matching lines, not occurrences: a line holding the fragment twice adds one.
int CapturingLogSink::Count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

int CapturingLogSink::CountLevel(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                          [&](const Line& l) { return l.level == level; }));
}

}  // namespace engine
