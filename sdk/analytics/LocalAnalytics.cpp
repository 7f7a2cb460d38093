/*
 * Turns each event into one line of JSON in a file per UTC day. The main thread only checks
 * consent, takes the time and copies the parameters; building the JSON and choosing the file
 * happen in a job on the writer's thread. Folder, session and properties are shared as immutable
 * snapshots, so a queued event keeps the values it was sent with.
 */
#include "sdk/analytics/LocalAnalytics.h"

#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "sdk/analytics/BackgroundWriter.h"

namespace sdk {
namespace {

using Json = nlohmann::ordered_json;

// Four random 32-bit values as 8 hex digits each make 32 characters; digits has a ninth place for
// the terminator.
std::string NewSessionId() {
    std::random_device device;
    std::string id;
    char digits[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(digits, sizeof digits, "%08x", device());
        id += digits;
    }
    return id;
}

// gmtime_r fills the caller's own struct, so the main thread and the writer's thread can convert
// times without sharing a buffer.
std::tm Utc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

// 2024-05-01T12:34:56.789Z
std::string IsoTime(std::chrono::system_clock::time_point time) {
    const std::tm utc = Utc(time);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()) % 1000;
    char text[80];
    // Adding 1000 before the last remainder keeps the milliseconds from 0 to 999 even before 1970:
    // 789 stays 789, and -1 becomes 999.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                  static_cast<int>((millis.count() + 1000) % 1000));
    return text;
}

// Visiting keeps the type, so integers and decimals become JSON numbers and text becomes a string.
Json ValueJson(const AnalyticsParameter::Value& value) {
    return std::visit([](const auto& v) { return Json(v); }, value);
}

}  // namespace

LocalAnalytics::LocalAnalytics(BackgroundWriter& writer, std::filesystem::path dataDir)
    : writer_(writer),
      folder_(std::make_shared<const std::filesystem::path>(std::move(dataDir) / "analytics")),
      session_(std::make_shared<const std::string>(NewSessionId())),
      properties_(std::make_shared<const Properties>()) {}

std::filesystem::path LocalAnalytics::FileFor(const std::filesystem::path& folder,
                                              std::chrono::system_clock::time_point time) {
    const std::tm utc = Utc(time);
    char name[80];
    std::snprintf(name, sizeof name, "events-%04d-%02d-%02d.jsonl", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday);
    return folder / name;
}

void LocalAnalytics::CheckAndFixDependenciesAsync(DependencyContinuation continuation) {
    // The job captures copies and not this object, so it depends on nothing the main thread may
    // change.
    writer_.Post([folder = *folder_, continuation = std::move(continuation)](BackgroundWriter& w) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // An existing folder is no error for create_directories, so write access is tested
        // separately.
        const bool usable = !ec && ::access(folder.c_str(), W_OK) == 0;
        const DependencyStatus status =
            usable ? DependencyStatus::Available : DependencyStatus::UnavailablePermission;
        w.PostToMain([continuation, status] { continuation(status); });
    });
}

void LocalAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled_ = enabled;
}

void LocalAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    // Changes a copy and then swaps the pointer, because queued events may still be reading the
    // old list on the writer's thread. A known name keeps its place and gets the new value.
    auto properties = std::make_shared<Properties>(*properties_);
    bool found = false;
    for (auto& [n, v] : *properties) {
        if (n == name) {
            v = value;
            found = true;
        }
    }
    if (!found) properties->emplace_back(name, value);
    properties_ = std::move(properties);
}

void LocalAnalytics::ResetAnalyticsData() {
    // Replaces the pointers only; events already queued still carry the old session and
    // properties.
    session_ = std::make_shared<const std::string>(NewSessionId());
    properties_ = std::make_shared<const Properties>();
}

void LocalAnalytics::LogEvent(std::string_view name,
                              std::span<const AnalyticsParameter> parameters) {
    // Checked before anything is copied, so an event without consent never reaches the queue.
    if (!collecting()) return;
    // The main thread stamps and queues; the writer's thread does the rest.
    writer_.Post([time = std::chrono::system_clock::now(), folder = folder_, session = session_,
                  properties = properties_, name = std::string(name),
                  parameters = std::vector<AnalyticsParameter>(
                      parameters.begin(), parameters.end())](BackgroundWriter& w) {
        Json line = {{"time", IsoTime(time)}, {"session", *session}, {"name", name}};
        // params refers into line, and ordered_json keeps its members in a vector, so it must be
        // filled before user_properties is added, which may move them. A repeated parameter name
        // keeps the last value.
        Json& params = line["parameters"] = Json::object();
        for (const AnalyticsParameter& p : parameters)
            params[p.name] = ValueJson(p.value);
        if (!properties->empty()) {
            Json& user = line["user_properties"] = Json::object();
            for (const auto& [n, v] : *properties)
                user[n] = v;
        }
        // The file follows the time of sending, so an event from 23:59:59 UTC written after
        // midnight still lands in its own day. Indent -1 keeps the JSON on one line, and invalid
        // UTF-8 is replaced where dump would otherwise throw on the writer's thread.
        w.Write(FileFor(*folder, time), line.dump(-1, ' ', false, Json::error_handler_t::replace));
    });
}

}  // namespace sdk
