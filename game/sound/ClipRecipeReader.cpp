/*
 * Reads the clip document into a ClipSet or returns the problem as text. Instruments come first
 * because music tracks copy them by name; each clip is then read either as a stack of layers or as
 * music whose text patterns are expanded into notes with beats and frequencies. One JsonReader is
 * passed through all the helpers and keeps the recorded problem, so a helper only has to return
 * false. Read stops at the first bad clip and decides the outcome from the reader's state at the
 * end.
 */
#include "game/sound/ClipRecipeReader.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/JsonReader.h"

namespace game {

namespace {

using engine::JsonReader;
using Json = JsonReader::Json;
using Instruments = std::map<std::string, ClipRecipe::Instrument>;

std::string Place(const std::string& at, std::string_view key) {
    return JsonReader::Place(at, key);
}

/// A frequency in Hz, given as a number or as a note name.
bool Pitch(JsonReader& r, const Json& n, const std::string& at, std::string_view key, float& out) {
    // The text branch below bypasses the reader's own reads, so an earlier problem has to be
    // checked for here or a later one could be reported in its place.
    if (!r.ok()) return false;
    const Json* value = JsonReader::Find(n, key);
    if (value && JsonReader::IsText(*value)) {
        const std::string name = JsonReader::Text(*value);
        out = ClipRecipeReader::NoteFrequency(name);
        // NoteFrequency gives 0 for anything that is not a note name. Valid names run from about
        // 15 Hz (Cb0) to 8372 Hz (B#8), within the range allowed for plain numbers.
        return out > 0.0f || r.Fail(Place(at, key), "\"" + name + "\" is not a note name");
    }
    return r.OptionalFloat(n, at, key, out, 1.0f, 20000.0f);
}

/// One of a few named values; `out` keeps its value when the key is absent.
template <class T>
bool Choice(JsonReader& r, const Json& n, const std::string& at, std::string_view key,
            const std::map<std::string, T, std::less<>>& names, const char* problem, T& out) {
    std::string name;
    if (!r.OptionalString(n, at, key, name)) return false;
    // Separates an absent key, which keeps the default, from a present one with an unknown value,
    // which is an error.
    if (!JsonReader::Has(n, key)) return true;
    const auto it = names.find(name);
    if (it == names.end()) return r.Fail(Place(at, key), problem);
    out = it->second;
    return true;
}

bool ReadFilter(JsonReader& r, const Json& n, const std::string& at, ClipRecipe::Filter& f) {
    static const std::map<std::string, engine::Biquad::Kind, std::less<>> kinds = {
        {"lowpass", engine::Biquad::Kind::LowPass},
        {"highpass", engine::Biquad::Kind::HighPass},
        {"bandpass", engine::Biquad::Kind::BandPass}};
    // `cutoff` is the one number a filter must give. Its minimum is 10, so the 0 that means "no
    // filter" can only come from leaving the whole filter object out.
    return r.Keys(n, at, {"kind", "cutoff", "endCutoff", "sweep", "q"}) &&
           Choice(r, n, at, "kind", kinds, "must be lowpass, highpass or bandpass", f.kind) &&
           r.Float(n, at, "cutoff", f.cutoff, 10.0f, 20000.0f) &&
           r.OptionalFloat(n, at, "endCutoff", f.endCutoff, 10.0f, 20000.0f) &&
           r.OptionalFloat(n, at, "sweep", f.sweep, 0.0f, 60.0f) &&
           r.OptionalFloat(n, at, "q", f.q, 0.1f, 30.0f);
}

bool ReadLayer(JsonReader& r, const Json& n, const std::string& at, ClipRecipe::Layer& l) {
    static const std::map<std::string, ClipRecipe::Wave, std::less<>> waves = {
        {"sine", ClipRecipe::Wave::Sine},
        {"triangle", ClipRecipe::Wave::Triangle},
        {"saw", ClipRecipe::Wave::Saw},
        {"square", ClipRecipe::Wave::Square},
        {"noise", ClipRecipe::Wave::Noise}};
    // The accepted keys are listed apart from the reads, so a new layer field needs an entry here
    // as well as a read below. Envelope keys sit directly in the layer, while the filter is an
    // object of its own.
    if (!r.Keys(n, at, {"wave",        "frequency",    "ratio",     "endFrequency", "endRatio",
                        "sweep",       "start",        "length",    "volume",       "duty",
                        "attack",      "decay",        "sustain",   "release",      "filter",
                        "vibratoHz",   "vibratoCents", "tremoloHz", "tremoloDepth", "unison",
                        "detuneCents", "spread"}) ||
        !Choice(r, n, at, "wave", waves, "must be sine, triangle, saw, square or noise", l.wave)) {
        return false;
    }
    // Each read does nothing once a problem is recorded, so they can run in a row.
    ClipRecipe::Envelope& e = l.envelope;
    // An absent key keeps 0, which makes the layer follow the note's pitch times `ratio`. A
    // written 0 is refused, since numbers start at 1 Hz.
    Pitch(r, n, at, "frequency", l.frequency);
    r.OptionalFloat(n, at, "ratio", l.ratio, 0.01f, 16.0f);
    Pitch(r, n, at, "endFrequency", l.endFrequency);
    r.OptionalFloat(n, at, "endRatio", l.endRatio, 0.01f, 16.0f);
    r.OptionalFloat(n, at, "sweep", l.sweep, 0.0f, 60.0f);
    r.OptionalFloat(n, at, "start", l.start, 0.0f, 60.0f);
    r.OptionalFloat(n, at, "length", l.length, 0.0f, 60.0f);
    r.OptionalFloat(n, at, "volume", l.volume, 0.0f, 4.0f);
    r.OptionalFloat(n, at, "duty", l.duty, 0.05f, 0.95f);
    r.OptionalFloat(n, at, "attack", e.attack, 0.0f, 30.0f);
    r.OptionalFloat(n, at, "decay", e.decay, 0.0f, 30.0f);
    r.OptionalFloat(n, at, "sustain", e.sustain, 0.0f, 1.0f);
    r.OptionalFloat(n, at, "release", e.release, 0.0f, 30.0f);
    r.OptionalFloat(n, at, "vibratoHz", l.vibratoHz, 0.0f, 50.0f);
    r.OptionalFloat(n, at, "vibratoCents", l.vibratoCents, 0.0f, 2400.0f);
    r.OptionalFloat(n, at, "tremoloHz", l.tremoloHz, 0.0f, 200.0f);
    r.OptionalFloat(n, at, "tremoloDepth", l.tremoloDepth, 0.0f, 1.0f);
    r.OptionalInt(n, at, "unison", l.unison, 1, 8);
    r.OptionalFloat(n, at, "detuneCents", l.detuneCents, 0.0f, 100.0f);
    r.OptionalFloat(n, at, "spread", l.spread, 0.0f, 1.0f);
    const Json* filter = nullptr;
    // The results of the reads above are dropped; the reader still holds any problem, and the
    // r.ok() check at the end of Read turns it into the error.
    if (!r.OptionalObject(n, at, "filter", filter)) return false;
    return !filter || ReadFilter(r, *filter, Place(at, "filter"), l.filter);
}

bool ReadLayers(JsonReader& r, const Json& n, const std::string& at,
                std::vector<ClipRecipe::Layer>& out) {
    const Json* list = nullptr;
    if (!r.Array(n, at, "layers", list, 1)) return false;
    const std::string listAt = Place(at, "layers");
    for (size_t i = 0; i < JsonReader::Size(*list); ++i) {
        // A fresh layer for each entry, so values left out fall back to the defaults and not to
        // the layer before.
        ClipRecipe::Layer layer;
        if (!ReadLayer(r, JsonReader::At(*list, i), JsonReader::Place(listAt, i), layer))
            return false;
        out.push_back(layer);
    }
    return true;
}

// One bar of a pattern: whitespace-separated steps, each a note ("C#4"), a chord
// ("C4+E4+G4"), a hit ("x", accented "X"), a hold of the step before ("-") or a rest (".").
bool ReadBar(JsonReader& r, const Json& bar, const std::string& at, double firstBeat,
             float stepBeats, int steps, int transpose, float hitPitch,
             std::vector<ClipRecipe::Note>& notes, std::vector<size_t>& sounding) {
    // Appends one bar's notes to the track. `sounding` holds the positions in `notes` of what the
    // last step played; positions stay valid when the vector grows, where pointers would not.
    if (!JsonReader::IsText(bar)) return r.Fail(at, "must be a text of steps");
    std::istringstream in(JsonReader::Text(bar));
    std::string token;
    int step = 0;
    // Semitones become a frequency factor: 12 gives 2, -12 gives 0.5, 7 gives about 1.498. It
    // applies to named notes; hits keep the instrument's own pitch.
    const float shift = std::exp2(static_cast<float>(transpose) / 12.0f);
    while (in >> token) {
        // Counted from the bar's first beat rather than summed step by step: with half-beat steps,
        // the fourth step (index 3) of a bar starting at beat 4 falls on 5.5.
        const double beat = firstBeat + static_cast<double>(step) * stepBeats;
        if (token == "-") {
            // Nothing is sounding at the start of a track or after a rest, so a hold there has no
            // note to lengthen.
            if (sounding.empty())
                return r.Fail(at, "step " + std::to_string(step + 1) + ": nothing to hold");
            // Every note of a chord grows by one step: "C4+E4 - -" in half-beat steps leaves both
            // notes 1.5 beats long.
            for (size_t k : sounding)
                notes[k].beats += stepBeats;
        } else if (token == ".") {
            sounding.clear();
        } else if (token == "x" || token == "X") {
            // The position is taken before the push, when the size is still the index the new note
            // will get.
            sounding = {notes.size()};
            // An accented hit plays at full velocity and a plain one at 0.6.
            notes.push_back({beat, stepBeats, hitPitch, token == "X" ? 1.0f : 0.6f});
        } else {
            sounding.clear();
            std::string_view rest = token;
            while (!rest.empty()) {
                const size_t plus = rest.find('+');
                // With no plus left, `plus` is npos and substr takes the whole remainder, so a
                // single note is simply a chord of one.
                const std::string_view name = rest.substr(0, plus);
                const float hz = ClipRecipeReader::NoteFrequency(name);
                // An empty name also gives 0, so "C4++E4" fails at its middle part. The message
                // counts steps from 1 and quotes the whole token.
                if (hz <= 0.0f) {
                    return r.Fail(at, "step " + std::to_string(step + 1) + ": \"" + token +
                                          "\" is not a note, chord, hit (x), hold (-) or rest (.)");
                }
                sounding.push_back(notes.size());
                notes.push_back({beat, stepBeats, hz * shift, 1.0f});
                rest = plus == std::string_view::npos ? std::string_view{} : rest.substr(plus + 1);
            }
        }
        ++step;
    }
    // Holds and rests count as steps too. Too few or too many would put the written bar out of
    // line with the beats it is meant to fill.
    if (step != steps) {
        return r.Fail(
            at, "has " + std::to_string(step) + " steps; a bar needs " + std::to_string(steps));
    }
    return true;
}

bool ReadMusic(JsonReader& r, const Json& clip, const std::string& at,
               const Instruments& instruments, ClipRecipe& out) {
    int beatsPerBar = 4, bars = 0;
    const Json* tracks = nullptr;
    if (!r.Float(clip, at, "tempo", out.tempo, 20.0f, 300.0f) ||
        !r.OptionalInt(clip, at, "beatsPerBar", beatsPerBar, 1, 16) ||
        !r.Int(clip, at, "bars", bars, 1, 64) || !r.Array(clip, at, "tracks", tracks, 1)) {
        return false;
    }
    const double beatSeconds = 60.0 / out.tempo;
    // Eight bars of four beats at tempo 120 last 8 * 4 * 0.5 = 16 seconds.
    out.duration = static_cast<float>(bars * beatsPerBar * beatSeconds);
    std::map<std::string, int> used;
    const std::string tracksAt = Place(at, "tracks");
    for (size_t t = 0; t < JsonReader::Size(*tracks); ++t) {
        const Json& tn = JsonReader::At(*tracks, t);
        const std::string trackAt = JsonReader::Place(tracksAt, t);
        ClipRecipe::Track track;
        std::string name;
        float stepBeats = 1.0f;
        int transpose = 0;
        const Json* pattern = nullptr;
        if (!r.Keys(tn, trackAt, {"instrument", "step", "volume", "pan", "transpose", "pattern"}) ||
            !r.String(tn, trackAt, "instrument", name) ||
            !r.OptionalFloat(tn, trackAt, "step", stepBeats, 0.0625f, 64.0f) ||
            !r.OptionalFloat(tn, trackAt, "volume", track.volume, 0.0f, 4.0f) ||
            !r.OptionalFloat(tn, trackAt, "pan", track.pan, -1.0f, 1.0f) ||
            !r.OptionalInt(tn, trackAt, "transpose", transpose, -48, 48) ||
            !r.Array(tn, trackAt, "pattern", pattern, 1)) {
            return false;
        }
        auto inst = instruments.find(name);
        if (inst == instruments.end()) {
            return r.Fail(Place(trackAt, "instrument"), "no instrument named \"" + name + "\"");
        }
        // Four beats in steps of 0.5 make 8 steps; steps of 0.75 make 5.33 and are refused, as is
        // any step longer than the bar. The division is done in float, which lets a third of a
        // beat written as 0.33333333 round to a whole 12.
        const double stepsPerBar = beatsPerBar / stepBeats;
        if (stepsPerBar != std::floor(stepsPerBar)) {
            return r.Fail(Place(trackAt, "step"), "a bar of " + std::to_string(beatsPerBar) +
                                                      " beats is not a whole number of steps");
        }
        // The clip keeps its own copy of each instrument it uses, added once however many tracks
        // play it; `used` maps the name to its index in that list.
        if (!used.count(name)) {
            used[name] = static_cast<int>(out.instruments.size());
            out.instruments.push_back(inst->second);
        }
        track.instrument = used[name];
        // The pattern's bars repeat until the piece is full.
        const std::string patternAt = Place(trackAt, "pattern");
        // Declared outside the bar loop so that a hold can carry a note over the bar line, yet new
        // for each track so it cannot reach into another track's notes. The very first step of a
        // track still cannot be a hold, even if the pattern's last bar ends on a note.
        std::vector<size_t> sounding;
        for (int bar = 0; bar < bars; ++bar) {
            // A two-bar pattern over eight bars is read 0, 1, 0, 1 and so on. The array was
            // required to have at least one entry, so the divisor is not zero. Bars of a pattern
            // beyond the length of the piece are not read.
            const size_t index = static_cast<size_t>(bar) % JsonReader::Size(*pattern);
            // The error place names the bar as written in the pattern, not the repetition being
            // filled.
            if (!ReadBar(r, JsonReader::At(*pattern, index), JsonReader::Place(patternAt, index),
                         static_cast<double>(bar) * beatsPerBar, stepBeats,
                         static_cast<int>(stepsPerBar), transpose, inst->second.pitch, track.notes,
                         sounding)) {
                return false;
            }
        }
        out.tracks.push_back(std::move(track));
    }
    return true;
}

bool ReadInstruments(JsonReader& r, const Json& root, Instruments& out) {
    const Json* all = nullptr;
    if (!r.OptionalObject(root, "", "instruments", all)) return false;
    // A document of sound effects alone needs no instruments; a track that names one then fails
    // its lookup in ReadMusic.
    if (!all) return true;
    return JsonReader::Members(*all, [&](const std::string& name, const Json& value) {
        const std::string at = Place("/instruments", name);
        ClipRecipe::Instrument inst;
        inst.name = name;
        if (!r.Keys(value, at, {"pitch", "layers"}) || !Pitch(r, value, at, "pitch", inst.pitch) ||
            !ReadLayers(r, value, at, inst.layers)) {
            return false;
        }
        // Stored under its JSON member name, the key that a track's "instrument" is looked up by.
        out[name] = std::move(inst);
        return true;
    });
}

bool ReadClip(JsonReader& r, const Json& n, const std::string& at, const Instruments& instruments,
              ClipRecipe& out) {
    if (!r.Keys(n, at,
                {"name", "duration", "loop", "stereo", "peak", "layers", "tempo", "beatsPerBar",
                 "bars", "tracks"}) ||
        !r.String(n, at, "name", out.name) || !r.OptionalBool(n, at, "loop", out.loop) ||
        !r.OptionalBool(n, at, "stereo", out.stereo) ||
        !r.OptionalFloat(n, at, "peak", out.peak, 0.01f, 1.0f)) {
        return false;
    }
    const bool music = JsonReader::Has(n, "tracks");
    // The two flags are equal when both keys are present or both are missing, and either case is
    // an error.
    if (music == JsonReader::Has(n, "layers"))
        return r.Fail(at, "needs either \"layers\" or \"tracks\"");
    if (music) {
        if (JsonReader::Has(n, "duration"))
            return r.Fail(Place(at, "duration"), "music takes its length from tempo and bars");
        return ReadMusic(r, n, at, instruments, out);
    }
    // An effect would otherwise ignore these keys without a word, so they are reported instead.
    for (const char* key : {"tempo", "beatsPerBar", "bars"}) {
        if (JsonReader::Has(n, key))
            return r.Fail(Place(at, key), "belongs to music (clips with \"tracks\")");
    }
    return r.Float(n, at, "duration", out.duration, 0.001f, 60.0f) &&
           ReadLayers(r, n, at, out.layers);
}

}  // namespace

// Takes a letter A to G, an optional # or b, and a single octave digit 0 to 8; anything else,
// lower-case letters included, returns 0. For "C#4" the semitone is 0 + 1, the MIDI number 12 * 5
// + 1 = 61, and the result 440 * 2^(-8/12), about 277.2 Hz.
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
    // Exactly one character must remain. The length test comes first, so "C#" is turned away
    // before the missing digit is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0.0f;
    // The octave is raised by one because MIDI number 60 is C4. An accidental may cross the
    // octave: Cb4 gives 59, the same as B3.
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f);
}

namespace {

// Whether anything in the recipe can be heard: a layer at a volume, or a track at a
// volume with notes, played by an instrument with a layer at a volume.
bool Audible(const ClipRecipe& c) {
    // One audible layer is enough, since the others add to it.
    const auto loud = [](const std::vector<ClipRecipe::Layer>& layers) {
        return std::any_of(layers.begin(), layers.end(),
                           [](const ClipRecipe::Layer& l) { return l.volume > 0.0f; });
    };
    if (loud(c.layers)) return true;
    return std::any_of(c.tracks.begin(), c.tracks.end(), [&](const ClipRecipe::Track& t) {
        // The index is in range because ReadMusic sets it from the clip's own instrument list.
        return t.volume > 0.0f && !t.notes.empty() &&
               loud(c.instruments[static_cast<size_t>(t.instrument)].layers);
    });
}

}  // namespace

std::variant<ClipSet, std::string> ClipRecipeReader::Read(std::string_view json,
                                                          std::string_view fileName) {
    JsonReader r{std::string(fileName)};
    ClipSet set;
    Instruments instruments;
    const Json* clips = nullptr;
    const Json* doc = r.Parse(json);
    // The chain stops at the first failure, and its order matters: the instruments must be filled
    // before any clip is read.
    if (doc && r.Keys(*doc, "", {"sampleRate", "instruments", "clips"}) &&
        r.OptionalInt(*doc, "", "sampleRate", set.sampleRate, 8000, 96000) &&
        ReadInstruments(r, *doc, instruments) && r.Array(*doc, "", "clips", clips, 1)) {
        std::set<std::string> names;
        for (size_t i = 0; i < JsonReader::Size(*clips); ++i) {
            const std::string at = JsonReader::Place("/clips", i);
            ClipRecipe recipe;
            // Leaving the loop is enough, as the reader holds the problem and the clips gathered
            // so far are thrown away below.
            if (!ReadClip(r, JsonReader::At(*clips, i), at, instruments, recipe)) break;
            // insert reports false in `second` when the name is already taken, so clip names are
            // unique within the document.
            if (!names.insert(recipe.name).second) {
                r.Fail(Place(at, "name"), "another clip is named \"" + recipe.name + "\"");
                break;
            }
            // Found here rather than once rendered: the game makes its clips after start-up.
            if (!Audible(recipe)) {
                r.Fail(at, "renders silence (every layer or track is at volume 0?)");
                break;
            }
            set.clips.push_back(std::move(recipe));
        }
    }
    // Bad JSON, a bad value and the checks in the loop all end here, so a caller gets either the
    // complete set or a message, never a partial set.
    if (!r.ok()) return r.error();
    return set;
}

}  // namespace game
