#include "game/util/Logger.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/analytics/BackgroundWriter.h"

namespace QO_Logger {
namespace {

// The local date and time in the game's one culture's general form, "MM/dd/yyyy HH:mm:ss".
std::string GeneralDateTime(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d %02d:%02d:%02d", local.tm_mon + 1,
                  local.tm_mday, local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

// Without a writer the line goes to the file at once; a failure is said once.
void AppendNow(const std::filesystem::path& file, const std::string& line) {
    static bool reported = false;
    FILE* f = std::fopen(file.c_str(), "ab");
    bool written = f && std::fprintf(f, "%s\n", line.c_str()) >= 0;
    if (f && std::fclose(f) != 0) written = false;
    if (written || reported) return;
    reported = true;
    engine::Log::Error("Cannot append to " + file.string() +
                       " (its lines are dropped until it can be written)");
}

}  // namespace

std::filesystem::path Logger::FilePath() {
    const std::filesystem::path& dir = engine::Application::persistentDataPath();
    return dir.empty() ? std::filesystem::path() : dir / kFileName;
}

void Logger::CreateFileIfMissing() {
    const std::filesystem::path file = FilePath();
    if (file.empty()) return;
    if (sdk::BackgroundWriter* writer = sdk::BackgroundWriter::Current()) {
        writer->Post([file](sdk::BackgroundWriter& w) { w.Create(file); });
        return;
    }
    if (FILE* f = std::fopen(file.c_str(), "ab")) std::fclose(f);
}

std::string Logger::Line(std::chrono::system_clock::time_point time, std::string_view typeName,
                         std::string_view message) {
    std::string line = "[" + GeneralDateTime(time) + "]";
    line.append(typeName).append(" - ").append(message);
    return line;
}

std::string Logger::FullTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? demangled.get() : type.name();
}

void Logger::Append(const std::string& typeName, std::string_view message) {
    const auto now = std::chrono::system_clock::now();
    const std::filesystem::path& dir = engine::Application::persistentDataPath();
    if (dir.empty()) return;  // no data dir to keep it in (a bare test runtime)
    // The file's path, made again only when the data dir changes (a test's next runtime).
    static std::filesystem::path fileDir;
    static std::shared_ptr<const std::filesystem::path> file;
    if (!file || fileDir != dir) {
        fileDir = dir;
        file = std::make_shared<const std::filesystem::path>(dir / kFileName);
    }
    sdk::BackgroundWriter* writer = sdk::BackgroundWriter::Current();
    if (!writer) {
        AppendNow(*file, Line(now, typeName, message));
        return;
    }
    // The frame only stamps the line; the date is formatted on the writer's thread.
    writer->Post([now, file = file, type = &typeName, message = std::string(message)](
                     sdk::BackgroundWriter& w) { w.Write(*file, Line(now, *type, message)); });
}

}  // namespace QO_Logger
