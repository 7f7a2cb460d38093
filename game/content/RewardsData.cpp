/*
 * Loads the returning player's reward settings from one JSON file into RewardsData. Load runs a
 * reader per block in a fixed order and finishes with the widget layout, all on the same parsed
 * document. Each reader writes into the member it is handed and returns false at its first
 * problem, which ends the chain. Members read before that point keep their new values, so a false
 * result means the object may be a mix of old and new.
 */
#include "game/content/RewardsData.h"

#include <limits>

#include "engine/core/JsonReader.h"

namespace game {
namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
constexpr const char* kFile = "rewards.json";
// Upper limit for amounts that have no cap other than what an int can hold.
constexpr int kMaxInt = std::numeric_limits<int>::max();

// Takes zero to seven days, so an empty table is accepted. The list is cleared once the array
// itself has passed, which makes a repeated load replace the days instead of adding to them.
bool ReadSevenDay(JsonReader& r, const Json& doc, std::vector<DailyRewardData>& out) {
    const Json* days = nullptr;
    if (!r.Array(doc, "", "sevenDay", days, 0, 7)) return false;
    out.clear();
    for (size_t i = 0; i < JsonReader::Size(*days); ++i) {
        const std::string at = JsonReader::Place("/sevenDay", i);
        DailyRewardData d;
        // Keys is given the same names as the reads below it; keep the two in step when a field is
        // added.
        if (!r.Keys(JsonReader::At(*days, i), at, {"rewardName", "rewardAmount", "gemReward"}) ||
            !r.String(JsonReader::At(*days, i), at, "rewardName", d.rewardName) ||
            !r.Int(JsonReader::At(*days, i), at, "rewardAmount", d.rewardAmount, 0, kMaxInt) ||
            !r.Int(JsonReader::At(*days, i), at, "gemReward", d.gemReward, 0, kMaxInt))
            return false;
        out.push_back(std::move(d));
    }
    return true;
}

// An exactSize of 0 means no fixed length, and then a minimum of 1 is passed instead. The daily
// bonus passes 8, giving the size arguments 0 and 8; the prizes pass 0, giving 1 and 0.
bool ReadInts(JsonReader& r, const Json& obj, const std::string& at, std::string_view key,
              size_t exactSize, int min, std::vector<int>& out) {
    return r.Ints(obj, at, key, out, min, kMaxInt, exactSize == 0 ? 1 : 0, exactSize);
}

// The prizes and the segment colours are separate lists whose lengths are not compared here. At
// least one segment is required, since the colours are used in turn around the wheel and an empty
// list would leave none to use.
bool ReadWheel(JsonReader& r, const Json& doc, RewardsData::Wheel& w) {
    const Json* o = nullptr;
    if (!r.Object(doc, "", "wheel", o)) return false;
    const std::string at = "/wheel";
    const Json* colours = nullptr;
    if (!r.Keys(*o, at,
                {"numOfDraws", "impulse", "friction", "randomImpulse", "variation", "rotationSpeed",
                 "radiusX", "radiusY", "isCircular", "vertical", "prizes", "segments"}) ||
        !r.Int(*o, at, "numOfDraws", w.numOfDraws, 0, 1000) ||
        !r.Float(*o, at, "impulse", w.impulse, 0.0f, 1000.0f) ||
        !r.Float(*o, at, "friction", w.friction, 0.0f, 100.0f) ||
        !r.Bool(*o, at, "randomImpulse", w.randomImpulse) ||
        !r.Float(*o, at, "variation", w.variation, 0.0f, 1000.0f) ||
        !r.Float(*o, at, "rotationSpeed", w.rotationSpeed, 0.0f, 1000.0f) ||
        !r.Float(*o, at, "radiusX", w.radiusX, 0.0f, 5000.0f) ||
        !r.Float(*o, at, "radiusY", w.radiusY, 0.0f, 5000.0f) ||
        !r.Bool(*o, at, "isCircular", w.isCircular) || !r.Bool(*o, at, "vertical", w.vertical) ||
        !ReadInts(r, *o, at, "prizes", 0, 0, w.prizes) || !r.Array(*o, at, "segments", colours, 1))
        return false;
    // Sizes the list before the loop so that segmentColors[i] exists when Colour writes to it.
    // White stands in each slot until its own colour is read, and assign drops the colours of an
    // earlier load.
    w.segmentColors.assign(JsonReader::Size(*colours), engine::Color::White());
    for (size_t i = 0; i < JsonReader::Size(*colours); ++i) {
        const std::string place = JsonReader::Place(JsonReader::Place(at, "segments"), i);
        if (!r.Keys(JsonReader::At(*colours, i), place, {"color"}) ||
            !r.Colour(JsonReader::At(*colours, i), place, "color", w.segmentColors[i]))
            return false;
    }
    return true;
}

// Both scheduled times are in hours and may reach 24 * 365 = 8760, one year of 365 days.
bool ReadReminders(JsonReader& r, const Json& doc, RewardsData::Reminders& m) {
    const Json* o = nullptr;
    if (!r.Object(doc, "", "reminders", o)) return false;
    const std::string at = "/reminders";
    std::string answer;
    if (!r.Keys(*o, at,
                {"title", "description", "scheduledTime", "spinWheelDescription",
                 "scheduledTimeForSpinWheel", "answerWhenAsked", "showSeconds"}) ||
        !r.String(*o, at, "title", m.title) || !r.String(*o, at, "description", m.description) ||
        !r.Int(*o, at, "scheduledTime", m.scheduledTime, 0, 24 * 365) ||
        !r.String(*o, at, "spinWheelDescription", m.spinWheelDescription) ||
        !r.Int(*o, at, "scheduledTimeForSpinWheel", m.scheduledTimeForSpinWheel, 0, 24 * 365) ||
        !r.String(*o, at, "answerWhenAsked", answer) ||
        !r.Float(*o, at, "showSeconds", m.showSeconds, 0.5f, 600.0f))
        return false;
    // The comparison is exact, so "Granted" is refused. Accepting just these two words lets the
    // next step treat anything other than "granted" as a refusal.
    if (answer != "granted" && answer != "refused")
        return r.Fail(JsonReader::Place(at, "answerWhenAsked"), "wants \"granted\" or \"refused\"");
    m.grantWhenAsked = answer == "granted";
    return true;
}

}  // namespace

// The daily bonus needs exactly eight numbers: seven for the first days and one that serves every
// later day.
bool RewardsData::Load(const std::filesystem::path& assetsDir, std::string& error) {
    return JsonReader::ReadFile(assetsDir, kFile, error, [this](JsonReader& r, const Json& doc) {
        return ReadSevenDay(r, doc, sevenDay) &&
               ReadInts(r, doc, "", "dailyBonus", 8, 0, dailyBonus) && ReadWheel(r, doc, wheel) &&
               r.Int(doc, "", "cooldownSeconds", cooldownSeconds, 0, kMaxInt) &&
               ReadReminders(r, doc, reminders) && layout.Read(r, doc, "");
    });
}

}  // namespace game
