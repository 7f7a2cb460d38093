// Logger: the event log, "EventLog.txt" in the data dir — one line per entry,
// "[" + local date and time + "]" + the full name of the writing class + " - " +
// the message, only ever appended. The analytics logger writes its debug lines
// here; LogSettings switches it on or off.
//
// The line is stamped in the frame, but written by the BackgroundWriter's
// thread beside the analytics events, so a frame never waits for the file.
// Without a writer (tools, some tests) the line is appended at once. A file
// that cannot be opened is reported once in the engine's log and the game goes
// on.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <typeinfo>

namespace QO_Logger {

class Logger {
public:
    /// Lines are written only while this is set.
    static inline bool IsActivated = true;

    static constexpr const char* kFileName = "EventLog.txt";

    /// Appends `message` as written by class T; the argument only names T.
    template <class T>
    static void Log(const T& /*type*/, std::string_view message) {
        if (!IsActivated) return;
        Append(TypeName<T>(), message);
    }

    /// The event log file: the data dir followed by "/EventLog.txt"; empty, and
    /// nothing is written, while there is no data dir.
    static std::filesystem::path FilePath();
    /// Creates the file, empty, when it does not exist (LogSettings at creation).
    static void CreateFileIfMissing();

    /// The line as it is written, without its line end.
    static std::string Line(std::chrono::system_clock::time_point time, std::string_view typeName,
                            std::string_view message);
    /// "game::VtAnalytics" for game::VtAnalytics.
    static std::string FullTypeName(const std::type_info& type);

private:
    template <class T>
    static const std::string& TypeName() {
        static const std::string name = FullTypeName(typeid(T));
        return name;
    }
    static void Append(const std::string& typeName, std::string_view message);
};

}  // namespace QO_Logger
