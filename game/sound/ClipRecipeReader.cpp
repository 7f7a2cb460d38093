#include "game/sound/ClipRecipeReader.h"

#include <cmath>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

namespace game {

namespace {

using Json = nlohmann::json;

// A value of the document and where it sits, as a JSON pointer.
struct Node {
    const Json& value;
    std::string at;

    Node Child(std::string_view key) const { return {value.at(std::string(key)), Join(key)}; }
    Node Item(size_t i) const { return {value.at(i), at + "/" + std::to_string(i)}; }
    std::string Join(std::string_view key) const {
        std::string escaped;
        for (char c : key) {
            if (c == '~')
                escaped += "~0";
            else if (c == '/')
                escaped += "~1";
            else
                escaped += c;
        }
        return at + "/" + escaped;
    }
    bool Has(std::string_view key) const { return value.contains(std::string(key)); }
};

// Reads values out of nodes; the first problem is kept and every later read fails.
class Checker {
public:
    std::string problem;

    bool Fail(const std::string& at, const std::string& what) {
        if (problem.empty()) problem = (at.empty() ? "/" : at) + ": " + what;
        return false;
    }

    bool IsObject(const Node& n) { return n.value.is_object() || Fail(n.at, "must be an object"); }

    /// Only these keys may appear in the object.
    bool Keys(const Node& n, std::initializer_list<std::string_view> allowed) {
        if (!IsObject(n)) return false;
        for (const auto& [key, v] : n.value.items()) {
            bool known = false;
            for (std::string_view a : allowed)
                known = known || a == key;
            if (!known) return Fail(n.Join(key), "unknown key \"" + key + "\"");
        }
        return true;
    }

    bool Number(const Node& n, std::string_view key, float& out, float lo, float hi,
                bool required = false) {
        if (!problem.empty()) return false;
        if (!n.Has(key)) return !required || Fail(n.Join(key), "is missing");
        const Json& v = n.value.at(std::string(key));
        if (!v.is_number()) return Fail(n.Join(key), "must be a number");
        const double d = v.get<double>();
        if (d < lo || d > hi)
            return Fail(n.Join(key), "must be from " + Show(lo) + " to " + Show(hi));
        out = static_cast<float>(d);
        return true;
    }

    bool Whole(const Node& n, std::string_view key, int& out, int lo, int hi,
               bool required = false) {
        float f = static_cast<float>(out);
        if (!Number(n, key, f, static_cast<float>(lo), static_cast<float>(hi), required))
            return false;
        if (f != std::floor(f)) return Fail(n.Join(key), "must be a whole number");
        out = static_cast<int>(f);
        return true;
    }

    bool Flag(const Node& n, std::string_view key, bool& out) {
        if (!problem.empty()) return false;
        if (!n.Has(key)) return true;
        const Json& v = n.value.at(std::string(key));
        if (!v.is_boolean()) return Fail(n.Join(key), "must be true or false");
        out = v.get<bool>();
        return true;
    }

    bool Text(const Node& n, std::string_view key, std::string& out, bool required = false) {
        if (!problem.empty()) return false;
        if (!n.Has(key)) return !required || Fail(n.Join(key), "is missing");
        const Json& v = n.value.at(std::string(key));
        if (!v.is_string() || v.get<std::string>().empty()) {
            return Fail(n.Join(key), "must be a text that is not empty");
        }
        out = v.get<std::string>();
        return true;
    }

    /// A frequency in Hz, given as a number or as a note name.
    bool Pitch(const Node& n, std::string_view key, float& out) {
        if (!problem.empty()) return false;
        if (n.Has(key) && n.value.at(std::string(key)).is_string()) {
            const std::string name = n.value.at(std::string(key)).get<std::string>();
            out = ClipRecipeReader::NoteFrequency(name);
            return out > 0.0f || Fail(n.Join(key), "\"" + name + "\" is not a note name");
        }
        return Number(n, key, out, 1.0f, 20000.0f);
    }

    bool List(const Node& n, std::string_view key, bool required = true) {
        if (!problem.empty()) return false;
        if (!n.Has(key)) return !required || Fail(n.Join(key), "is missing");
        const Json& v = n.value.at(std::string(key));
        return (v.is_array() && !v.empty()) ||
               Fail(n.Join(key), "must be a list that is not empty");
    }

    static std::string Show(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
};

bool ReadFilter(Checker& c, const Node& n, ClipRecipe::Filter& f) {
    if (!c.Keys(n, {"kind", "cutoff", "endCutoff", "sweep", "q"})) return false;
    std::string kind = "lowpass";
    c.Text(n, "kind", kind);
    static const std::map<std::string, engine::Biquad::Kind> kinds = {
        {"lowpass", engine::Biquad::Kind::LowPass},
        {"highpass", engine::Biquad::Kind::HighPass},
        {"bandpass", engine::Biquad::Kind::BandPass}};
    if (c.problem.empty() && !kinds.count(kind)) {
        return c.Fail(n.Join("kind"), "must be lowpass, highpass or bandpass");
    }
    if (c.problem.empty()) f.kind = kinds.at(kind);
    return c.Number(n, "cutoff", f.cutoff, 10.0f, 20000.0f, true) &&
           c.Number(n, "endCutoff", f.endCutoff, 10.0f, 20000.0f) &&
           c.Number(n, "sweep", f.sweep, 0.0f, 60.0f) && c.Number(n, "q", f.q, 0.1f, 30.0f);
}

bool ReadLayer(Checker& c, const Node& n, ClipRecipe::Layer& l) {
    if (!c.Keys(n, {"wave",        "frequency",    "ratio",     "endFrequency", "endRatio",
                    "sweep",       "start",        "length",    "volume",       "duty",
                    "attack",      "decay",        "sustain",   "release",      "filter",
                    "vibratoHz",   "vibratoCents", "tremoloHz", "tremoloDepth", "unison",
                    "detuneCents", "spread"})) {
        return false;
    }
    std::string wave = "sine";
    c.Text(n, "wave", wave);
    static const std::map<std::string, ClipRecipe::Wave> waves = {
        {"sine", ClipRecipe::Wave::Sine},
        {"triangle", ClipRecipe::Wave::Triangle},
        {"saw", ClipRecipe::Wave::Saw},
        {"square", ClipRecipe::Wave::Square},
        {"noise", ClipRecipe::Wave::Noise}};
    if (c.problem.empty() && !waves.count(wave)) {
        return c.Fail(n.Join("wave"), "must be sine, triangle, saw, square or noise");
    }
    if (c.problem.empty()) l.wave = waves.at(wave);
    ClipRecipe::Envelope& e = l.envelope;
    c.Pitch(n, "frequency", l.frequency);
    c.Number(n, "ratio", l.ratio, 0.01f, 16.0f);
    c.Pitch(n, "endFrequency", l.endFrequency);
    c.Number(n, "endRatio", l.endRatio, 0.01f, 16.0f);
    c.Number(n, "sweep", l.sweep, 0.0f, 60.0f);
    c.Number(n, "start", l.start, 0.0f, 60.0f);
    c.Number(n, "length", l.length, 0.0f, 60.0f);
    c.Number(n, "volume", l.volume, 0.0f, 4.0f);
    c.Number(n, "duty", l.duty, 0.05f, 0.95f);
    c.Number(n, "attack", e.attack, 0.0f, 30.0f);
    c.Number(n, "decay", e.decay, 0.0f, 30.0f);
    c.Number(n, "sustain", e.sustain, 0.0f, 1.0f);
    c.Number(n, "release", e.release, 0.0f, 30.0f);
    c.Number(n, "vibratoHz", l.vibratoHz, 0.0f, 50.0f);
    c.Number(n, "vibratoCents", l.vibratoCents, 0.0f, 2400.0f);
    c.Number(n, "tremoloHz", l.tremoloHz, 0.0f, 200.0f);
    c.Number(n, "tremoloDepth", l.tremoloDepth, 0.0f, 1.0f);
    c.Whole(n, "unison", l.unison, 1, 8);
    c.Number(n, "detuneCents", l.detuneCents, 0.0f, 100.0f);
    c.Number(n, "spread", l.spread, 0.0f, 1.0f);
    if (c.problem.empty() && n.Has("filter") && !ReadFilter(c, n.Child("filter"), l.filter)) {
        return false;
    }
    return c.problem.empty();
}

bool ReadLayers(Checker& c, const Node& n, std::vector<ClipRecipe::Layer>& out) {
    if (!c.List(n, "layers")) return false;
    const Node list = n.Child("layers");
    for (size_t i = 0; i < list.value.size(); ++i) {
        ClipRecipe::Layer layer;
        if (!ReadLayer(c, list.Item(i), layer)) return false;
        out.push_back(layer);
    }
    return true;
}

// One bar of a pattern: whitespace-separated steps, each a note ("C#4"), a chord
// ("C4+E4+G4"), a hit ("x", accented "X"), a hold of the step before ("-") or a rest (".").
bool ReadBar(Checker& c, const Node& bar, double firstBeat, float stepBeats, int steps,
             int transpose, float hitPitch, std::vector<ClipRecipe::Note>& notes,
             std::vector<size_t>& sounding) {
    if (!bar.value.is_string()) return c.Fail(bar.at, "must be a text of steps");
    std::istringstream in(bar.value.get<std::string>());
    std::string token;
    int step = 0;
    const float shift = std::exp2(static_cast<float>(transpose) / 12.0f);
    while (in >> token) {
        const double beat = firstBeat + static_cast<double>(step) * stepBeats;
        if (token == "-") {
            if (sounding.empty())
                return c.Fail(bar.at, "step " + std::to_string(step + 1) + ": nothing to hold");
            for (size_t k : sounding)
                notes[k].beats += stepBeats;
        } else if (token == ".") {
            sounding.clear();
        } else if (token == "x" || token == "X") {
            sounding = {notes.size()};
            notes.push_back({beat, stepBeats, hitPitch, token == "X" ? 1.0f : 0.6f});
        } else {
            sounding.clear();
            std::string_view rest = token;
            while (!rest.empty()) {
                const size_t plus = rest.find('+');
                const std::string_view name = rest.substr(0, plus);
                const float hz = ClipRecipeReader::NoteFrequency(name);
                if (hz <= 0.0f) {
                    return c.Fail(bar.at,
                                  "step " + std::to_string(step + 1) + ": \"" + token +
                                      "\" is not a note, chord, hit (x), hold (-) or rest (.)");
                }
                sounding.push_back(notes.size());
                notes.push_back({beat, stepBeats, hz * shift, 1.0f});
                rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
            }
        }
        ++step;
    }
    if (step != steps) {
        return c.Fail(
            bar.at, "has " + std::to_string(step) + " steps; a bar needs " + std::to_string(steps));
    }
    return true;
}

bool ReadMusic(Checker& c, const Node& clip,
               const std::map<std::string, ClipRecipe::Instrument>& instruments, ClipRecipe& r) {
    int beatsPerBar = 4, bars = 0;
    if (!c.Number(clip, "tempo", r.tempo, 20.0f, 300.0f, true) ||
        !c.Whole(clip, "beatsPerBar", beatsPerBar, 1, 16) ||
        !c.Whole(clip, "bars", bars, 1, 64, true) || !c.List(clip, "tracks")) {
        return false;
    }
    const double beatSeconds = 60.0 / r.tempo;
    r.duration = static_cast<float>(bars * beatsPerBar * beatSeconds);
    std::map<std::string, int> used;
    const Node tracks = clip.Child("tracks");
    for (size_t t = 0; t < tracks.value.size(); ++t) {
        const Node tn = tracks.Item(t);
        if (!c.Keys(tn, {"instrument", "step", "volume", "pan", "transpose", "pattern"}))
            return false;
        ClipRecipe::Track track;
        std::string name;
        float stepBeats = 1.0f;
        int transpose = 0;
        if (!c.Text(tn, "instrument", name, true) ||
            !c.Number(tn, "step", stepBeats, 0.0625f, 64.0f) ||
            !c.Number(tn, "volume", track.volume, 0.0f, 4.0f) ||
            !c.Number(tn, "pan", track.pan, -1.0f, 1.0f) ||
            !c.Whole(tn, "transpose", transpose, -48, 48) || !c.List(tn, "pattern")) {
            return false;
        }
        auto inst = instruments.find(name);
        if (inst == instruments.end()) {
            return c.Fail(tn.Join("instrument"), "no instrument named \"" + name + "\"");
        }
        const double stepsPerBar = beatsPerBar / stepBeats;
        if (stepsPerBar != std::floor(stepsPerBar)) {
            return c.Fail(tn.Join("step"), "a bar of " + std::to_string(beatsPerBar) +
                                               " beats is not a whole number of steps");
        }
        if (!used.count(name)) {
            used[name] = static_cast<int>(r.instruments.size());
            r.instruments.push_back(inst->second);
        }
        track.instrument = used[name];
        // The pattern's bars repeat until the piece is full.
        const Node pattern = tn.Child("pattern");
        std::vector<size_t> sounding;
        for (int bar = 0; bar < bars; ++bar) {
            const Node barNode = pattern.Item(static_cast<size_t>(bar) % pattern.value.size());
            if (!ReadBar(c, barNode, static_cast<double>(bar) * beatsPerBar, stepBeats,
                         static_cast<int>(stepsPerBar), transpose, inst->second.pitch, track.notes,
                         sounding)) {
                return false;
            }
        }
        r.tracks.push_back(std::move(track));
    }
    return true;
}

bool ReadInstruments(Checker& c, const Node& root,
                     std::map<std::string, ClipRecipe::Instrument>& out) {
    if (!root.Has("instruments")) return true;
    const Node all = root.Child("instruments");
    if (!c.IsObject(all)) return false;
    for (const auto& [name, value] : all.value.items()) {
        const Node n = all.Child(name);
        if (!c.Keys(n, {"pitch", "layers"})) return false;
        ClipRecipe::Instrument inst;
        inst.name = name;
        if (!c.Pitch(n, "pitch", inst.pitch) || !ReadLayers(c, n, inst.layers)) return false;
        out[name] = std::move(inst);
    }
    return true;
}

bool ReadClip(Checker& c, const Node& n,
              const std::map<std::string, ClipRecipe::Instrument>& instruments, ClipRecipe& r) {
    if (!c.Keys(n, {"name", "duration", "loop", "stereo", "peak", "layers", "tempo", "beatsPerBar",
                    "bars", "tracks"}) ||
        !c.Text(n, "name", r.name, true) || !c.Flag(n, "loop", r.loop) ||
        !c.Flag(n, "stereo", r.stereo) || !c.Number(n, "peak", r.peak, 0.01f, 1.0f)) {
        return false;
    }
    const bool music = n.Has("tracks");
    if (music == n.Has("layers")) return c.Fail(n.at, "needs either \"layers\" or \"tracks\"");
    if (music) {
        if (n.Has("duration"))
            return c.Fail(n.Join("duration"), "music takes its length from tempo and bars");
        return ReadMusic(c, n, instruments, r);
    }
    for (const char* key : {"tempo", "beatsPerBar", "bars"}) {
        if (n.Has(key)) return c.Fail(n.Join(key), "belongs to music (clips with \"tracks\")");
    }
    return c.Number(n, "duration", r.duration, 0.001f, 60.0f, true) && ReadLayers(c, n, r.layers);
}

}  // namespace

float ClipRecipeReader::NoteFrequency(std::string_view name) {
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0.0f;
    int semitone = kSemitone[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

std::variant<ClipSet, std::string> ClipRecipeReader::Read(std::string_view json,
                                                          std::string_view fileName) {
    const std::string file(fileName);
    Json doc;
    try {
        doc = Json::parse(json.begin(), json.end());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        const std::string marker = "parse error at ";
        const size_t at = what.find(marker);
        if (at != std::string::npos) what = what.substr(at + marker.size());
        return file + ": " + what;
    }

    Checker c;
    ClipSet set;
    const Node root{doc, ""};
    std::map<std::string, ClipRecipe::Instrument> instruments;
    if (c.Keys(root, {"sampleRate", "instruments", "clips"}) &&
        c.Whole(root, "sampleRate", set.sampleRate, 8000, 96000) &&
        ReadInstruments(c, root, instruments) && c.List(root, "clips")) {
        const Node clips = root.Child("clips");
        std::set<std::string> names;
        for (size_t i = 0; i < clips.value.size() && c.problem.empty(); ++i) {
            ClipRecipe r;
            if (!ReadClip(c, clips.Item(i), instruments, r)) break;
            if (!names.insert(r.name).second) {
                c.Fail(clips.Item(i).Join("name"), "another clip is named \"" + r.name + "\"");
                break;
            }
            set.clips.push_back(std::move(r));
        }
    }
    if (!c.problem.empty()) return file + ": " + c.problem;
    return set;
}

}  // namespace game
