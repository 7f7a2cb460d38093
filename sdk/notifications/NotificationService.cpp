#include "sdk/notifications/NotificationService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace sdk {
namespace {

using Json = nlohmann::json;

// How many delivered identifiers are kept for status questions.
constexpr size_t kDeliveredKept = 16;

const char* PermissionName(NotificationService::Permission p) {
    switch (p) {
        case NotificationService::Permission::Granted:
            return "granted";
        case NotificationService::Permission::Refused:
            return "refused";
        case NotificationService::Permission::NotAsked:
            break;
    }
    return "not asked";
}

NotificationService::Permission PermissionNamed(const std::string& name) {
    if (name == "granted") return NotificationService::Permission::Granted;
    if (name == "refused") return NotificationService::Permission::Refused;
    return NotificationService::Permission::NotAsked;
}

bool Earlier(const LocalNotification& a, const LocalNotification& b) {
    return a.fireTime != b.fireTime ? a.fireTime < b.fireTime : a.id < b.id;
}

}  // namespace

NotificationService::NotificationService(std::filesystem::path dataDir, bool grantWhenAsked)
    : ModuleSystem(this), file_(dataDir / kFileName), grantWhenAsked_(grantWhenAsked) {
    Load();
}

NotificationService::~NotificationService() = default;

void NotificationService::Load() {
    std::ifstream in(file_);
    if (!in) return;  // no reminders yet
    std::stringstream text;
    text << in.rdbuf();
    const Json doc = Json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    // Every field is checked, so a hand-edited or cut-off file never stops the game.
    const auto fail = [&](const char* why) {
        engine::Log::Error(file_.string() + ": " + why + "; starting with no reminders");
        std::error_code ec;
        std::filesystem::rename(file_, file_.string() + ".unreadable", ec);
        channels_.clear();
        scheduled_.clear();
        delivered_.clear();
        permission_ = Permission::NotAsked;
        nextId_ = 1;
    };
    if (!doc.is_object()) return fail("not a reminder file");
    if (auto p = doc.find("permission"); p != doc.end() && p->is_string())
        permission_ = PermissionNamed(p->get<std::string>());
    if (auto n = doc.find("nextId"); n != doc.end() && n->is_number_integer())
        nextId_ = std::max(1, n->get<int>());
    const auto text_of = [](const Json& o, const char* key, std::string& out) {
        auto it = o.find(key);
        if (it == o.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    if (auto list = doc.find("channels"); list != doc.end()) {
        if (!list->is_array()) return fail("channels is not a list");
        for (const Json& c : *list) {
            NotificationChannel channel;
            if (!c.is_object() || !text_of(c, "id", channel.id) ||
                !text_of(c, "name", channel.name) ||
                !text_of(c, "description", channel.description))
                return fail("a channel lacks its id, name or description");
            if (auto i = c.find("importance"); i != c.end() && i->is_number_integer())
                channel.importance = std::clamp(i->get<int>(), 1, 5);
            channels_.push_back(std::move(channel));
        }
    }
    if (auto list = doc.find("scheduled"); list != doc.end()) {
        if (!list->is_array()) return fail("scheduled is not a list");
        const int64_t last = engine::LocalTime::TicksSinceYearOne(engine::LocalTime::MaxValue());
        for (const Json& r : *list) {
            LocalNotification n;
            auto id = r.is_object() ? r.find("id") : r.end();
            auto ticks = r.is_object() ? r.find("fireTicks") : r.end();
            if (id == r.end() || !id->is_number_integer() || ticks == r.end() ||
                !ticks->is_number_integer() || !text_of(r, "channel", n.channel) ||
                !text_of(r, "title", n.title) || !text_of(r, "text", n.text) ||
                !text_of(r, "smallIcon", n.smallIcon))
                return fail("a reminder lacks one of its fields");
            const int64_t t = ticks->get<int64_t>();
            if (t < 0 || t > last) return fail("a reminder's fire time is out of range");
            n.id = id->get<int>();
            n.fireTime = engine::LocalTime::FromTicksSinceYearOne(t);
            nextId_ = std::max(nextId_, n.id + 1);
            scheduled_.push_back(std::move(n));
        }
    }
    if (auto list = doc.find("delivered"); list != doc.end() && list->is_array()) {
        for (const Json& id : *list)
            if (id.is_number_integer()) delivered_.push_back(id.get<int>());
    }
    std::sort(scheduled_.begin(), scheduled_.end(), Earlier);
}

void NotificationService::Save() {
    Json doc = {{"permission", PermissionName(permission_)},
                {"nextId", nextId_},
                {"channels", Json::array()},
                {"scheduled", Json::array()},
                {"delivered", delivered_}};
    for (const NotificationChannel& c : channels_) {
        doc["channels"].push_back({{"id", c.id},
                                   {"name", c.name},
                                   {"description", c.description},
                                   {"importance", c.importance}});
    }
    for (const LocalNotification& n : scheduled_) {
        doc["scheduled"].push_back(
            {{"id", n.id},
             {"channel", n.channel},
             {"title", n.title},
             {"text", n.text},
             {"smallIcon", n.smallIcon},
             {"fireTicks", engine::LocalTime::TicksSinceYearOne(n.fireTime)}});
    }
    // Written beside, then moved over the old file: a reader sees one whole file or the other.
    const std::filesystem::path fresh = file_.string() + ".new";
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    {
        std::ofstream out(fresh, std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.close();
        writable_ = static_cast<bool>(out);
    }
    if (writable_) {
        std::filesystem::rename(fresh, file_, ec);
        writable_ = !ec;
    }
    if (!writable_) {
        std::filesystem::remove(fresh, ec);
        engine::Log::Error(file_.string() + ": the reminders could not be written");
    }
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    auto it = std::find_if(channels_.begin(), channels_.end(),
                           [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        if (*it == channel) return;
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

NotificationService::Permission NotificationService::RequestPermission() {
    if (permission_ != Permission::NotAsked) return permission_;
    permission_ = grantWhenAsked_ ? Permission::Granted : Permission::Refused;
    Save();
    return permission_;
}

int NotificationService::Send(LocalNotification notification, std::string_view channel) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channel; });
    if (!known) {
        engine::Log::Error("Reminder not scheduled: no channel \"" + std::string(channel) + "\"");
        return 0;
    }
    notification.id = nextId_++;
    notification.channel = std::string(channel);
    notification.fireTime = engine::LocalTime::Clamp(notification.fireTime);
    const int id = notification.id;
    scheduled_.insert(std::upper_bound(scheduled_.begin(), scheduled_.end(), notification, Earlier),
                      std::move(notification));
    Save();
    return id;
}

NotificationService::Status NotificationService::GetStatus(int id) const {
    if (!writable_) return Status::Unavailable;
    if (std::any_of(scheduled_.begin(), scheduled_.end(),
                    [&](const LocalNotification& n) { return n.id == id; }))
        return Status::Scheduled;
    if (std::find(delivered_.begin(), delivered_.end(), id) != delivered_.end())
        return Status::Delivered;
    return Status::Unknown;
}

void NotificationService::CancelAll() {
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

std::vector<LocalNotification> NotificationService::TakeDue(engine::Instant now) {
    std::vector<LocalNotification> due;
    if (scheduled_.empty() || scheduled_.front().fireTime > now) return due;
    const auto end = std::find_if(scheduled_.begin(), scheduled_.end(),
                                  [&](const LocalNotification& n) { return n.fireTime > now; });
    for (auto it = scheduled_.begin(); it != end; ++it)
        delivered_.push_back(it->id);
    if (delivered_.size() > kDeliveredKept)
        delivered_.erase(delivered_.begin(),
                         delivered_.end() - static_cast<std::ptrdiff_t>(kDeliveredKept));
    if (permission_ == Permission::Granted)
        due.assign(std::make_move_iterator(scheduled_.begin()), std::make_move_iterator(end));
    scheduled_.erase(scheduled_.begin(), end);
    Save();
    return due;
}

}  // namespace sdk
