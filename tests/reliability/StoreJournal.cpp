/*
 * Works out what a preference store may hold after a launch by replaying that launch's write
 * journal, and reads what it does hold so the two can be compared. Read turns the journal's begin
 * and end lines into an ordered list of writes. Allowed replays the ones that reached the file
 * onto the earlier contents, and adds a second result when the last write never ended. OpenStore
 * gives the contents on disk in the same key-to-entry form. Read has to run first, because Allowed
 * and the counts work from the list it fills.
 */
#include "tests/reliability/StoreJournal.h"

#include <fstream>
#include <sstream>

#include "engine/core/CapturingLogSink.h"
#include "engine/prefs/PreferenceStore.h"

namespace reliability {

StoreState OpenStore(const std::filesystem::path& dataDir, std::vector<std::string>& logged,
                     bool& opened) {
    // Declared before the store, so the sink already exists when the store's constructor does its
    // own opening.
    engine::CapturingLogSink log;
    engine::PreferenceStore store(dataDir);
    // The constructor opened it once; opening again tells how that went.
    opened = store.Open(dataDir);
    for (const auto& line : log.lines())
        logged.push_back(line.text);
    return ParseDump(store.DumpJson());
}

StoreState ParseDump(const std::string& json) {
    StoreState state;
    // With exceptions off, broken text parses to a discarded value, which is no object, so the
    // result is an empty state and not a throw.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object()) return state;
    for (const auto& [key, entry] : doc.items())
        state[key] = entry;
    return state;
}

std::string Describe(const StoreState& state) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, entry] : state)
        out[key] = entry.value("value", nlohmann::json());
    return out.dump();
}

bool StoreJournal::Read(const std::filesystem::path& file, std::string& problem) {
    writes_.clear();
    std::ifstream in(file);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
        const std::string at = file.filename().string() + ":" + std::to_string(lineNo) + ": ";
        if (!j.is_object()) {
            problem = at + "not a journal line: " + line;
            return false;
        }
        if (j.contains("begin")) {
            if (!writes_.empty() && !writes_.back().ended) {
                problem = at + "a write began before the one before it ended";
                return false;
            }
            // Numbers start at 1 and rise by one: with two writes held, the next beginning must be
            // 3.
            if (j["begin"] != writes_.size() + 1) {
                problem = at + "write " + j["begin"].dump() + " out of order";
                return false;
            }
            writes_.push_back({j});
        } else if (j.contains("end")) {
            if (writes_.empty() || writes_.back().ended || j["end"] != writes_.size()) {
                problem = at + "the end of a write that had not begun";
                return false;
            }
            writes_.back().ended = true;
            // A missing flag counts as false, and both are needed: "ok" without "file" leaves the
            // write among those not saved.
            writes_.back().inFile = j.value("ok", false) && j.value("file", false);
        } else {
            problem = at + "neither a beginning nor an end: " + line;
            return false;
        }
    }
    return true;
}

void StoreJournal::Apply(StoreState& state, const nlohmann::json& begin) {
    if (begin.value("deleteAll", false)) {
        state.clear();
        return;
    }
    for (const nlohmann::json& w : begin["writes"]) {
        const std::string key = w["key"];
        if (w.value("deleted", false)) {
            state.erase(key);
        } else {
            state[key] = {{"kind", w["kind"]}, {"value", w["value"]}};
        }
    }
}

std::vector<StoreState> StoreJournal::Allowed(const StoreState& before) const {
    StoreState state = before;
    for (const Write& w : writes_) {
        if (w.inFile) Apply(state, w.begin);
    }
    std::vector<StoreState> allowed{state};
    // Read refuses overlapping writes, so the unfinished one is the last. If Currency was 100, a
    // saved write made it 150 and a cut one would make it 90, the store may hold 150 or 90.
    if (underWay()) {
        Apply(state, writes_.back().begin);
        allowed.push_back(std::move(state));
    }
    return allowed;
}

int StoreJournal::savedInFile() const {
    int n = 0;
    for (const Write& w : writes_)
        n += w.inFile ? 1 : 0;
    return n;
}

int StoreJournal::notSaved() const {
    int n = 0;
    for (const Write& w : writes_)
        n += w.ended && !w.inFile ? 1 : 0;
    return n;
}

int StoreJournal::CountBegun(const std::string& text) {
    int n = 0;
    // Matches the literal text, so "begin" must stay the first key of its line, with no space
    // before it.
    for (size_t at = text.find("{\"begin\""); at != std::string::npos;
         at = text.find("{\"begin\"", at + 1))
        ++n;
    return n;
}

}  // namespace reliability
