// CapturingLogSink: collects log lines while it lives, for tests that assert
// that an operation logged (or did not log) a given text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class CapturingLogSink final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    /// Attaches itself to the log at construction and detaches at destruction.
    explicit CapturingLogSink(bool silenceConsole = true);
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    const std::vector<Line>& lines() const { return lines_; }
    /// True when some line contains `fragment`.
    bool Contains(std::string_view fragment) const;
    /// Number of lines that contain `fragment`.
    int Count(std::string_view fragment) const;
    int CountLevel(LogLevel level) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<Line> lines_;
    bool silenced_;
};

}  // namespace engine
