/*
 * Adds a readable "decoded" member to entries of the store's JSON. Json feeds the current store's
 * text to Decorate, which looks at each key first: a per-bike colour or flag key is decoded as its
 * kind demands, and only the other text entries are tried as typed blocks. An entry that fits
 * neither case keeps its raw form. The ordered document type keeps members in the order they were
 * parsed, so "decoded" lands after the entry's own.
 */
#include "game/state/PrefsDump.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/prefs/Prefs.h"
#include "game/state/PrefKeys.h"
#include "game/state/PrefsBlockCodec.h"

namespace game {
namespace {

using Doc = nlohmann::ordered_json;
using ArrayType = PrefsBlockCodec::ArrayType;
using Status = PrefsBlockCodec::Status;

// The shortest decimal that reads back as the float; null where JSON has no number.
Doc FloatJson(float f) {
    // Must come before to_chars, which would write "inf" or "nan", and JSON has neither.
    if (!std::isfinite(f)) return nullptr;
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    // JSON numbers are held as doubles. Widening 0.1f directly would print 0.10000000149011612;
    // parsing its shortest text "0.1" gives the double that prints as 0.1.
    return std::strtod(std::string(buf, r.ptr).c_str(), nullptr);
}

Doc Floats(const std::vector<float>& components, size_t from, size_t count) {
    Doc out = Doc::array();
    for (size_t i = from; i < from + count; ++i)
        out.push_back(FloatJson(components[i]));
    return out;
}

// A text that is a well-formed block of any type, as {"array": type, "values": [...]}.
std::optional<Doc> DecodeBlock(std::string_view text) {
    Doc values = Doc::array();
    std::vector<std::string> texts;
    // Texts are tried first, so a String block returns here and the branches below meet that type
    // only when its decoding failed.
    if (PrefsBlockCodec::DecodeTexts(text, texts) == Status::Ok) {
        for (const std::string& t : texts)
            values.push_back(t);
        return Doc{{"array", "String"}, {"values", std::move(values)}};
    }
    const std::optional<uint8_t> tag = PrefsBlockCodec::PeekTag(text);
    // The range check has to precede the cast, since the tag comes straight from stored data.
    if (!tag || *tag > static_cast<uint8_t>(ArrayType::Color)) return std::nullopt;
    const auto type = static_cast<ArrayType>(*tag);
    if (type == ArrayType::Bool) {
        std::vector<bool> flags;
        if (PrefsBlockCodec::DecodeBools(text, flags) != Status::Ok) return std::nullopt;
        for (bool f : flags)
            values.push_back(f);
    } else if (type == ArrayType::Int32) {
        std::vector<int32_t> ints;
        if (PrefsBlockCodec::DecodeInts(text, ints) != Status::Ok) return std::nullopt;
        for (int32_t i : ints)
            values.push_back(i);
    } else if (type != ArrayType::String) {
        std::vector<float> floats;
        if (PrefsBlockCodec::DecodeFloats(text, type, floats) != Status::Ok) return std::nullopt;
        const auto n = static_cast<size_t>(PrefsBlockCodec::Components(type));
        // Takes n floats per element: with n = 4, eight floats become two arrays of four, while n
        // = 1 gives plain numbers.
        for (size_t i = 0; i < floats.size(); i += n)
            values.push_back(n == 1 ? FloatJson(floats[i]) : Floats(floats, i, n));
    } else {
        return std::nullopt;
    }
    return Doc{{"array", PrefsBlockCodec::TypeName(type)}, {"values", std::move(values)}};
}

// The per-bike typed key a stored key is, if any: a bike's name followed by the
// suffix of a colour or flag key.
const BikePrefKey* TypedBikeKey(std::string_view key) {
    for (const BikePrefKey* k : PrefKeys::kAllPerBike) {
        // Whole-number keys need no decoding, as their raw value already says everything.
        if (k->kind == BikePrefKey::Kind::Int) continue;
        const std::string_view suffix(k->suffix);
        // Strictly longer, so a key that is only the suffix, with no bike name before it, does not
        // match.
        if (key.size() > suffix.size() && key.ends_with(suffix)) return k;
    }
    return nullptr;
}

// A colour key as the game reads it: four floats of a float array, (0, 0, 0, 0)
// from a short or broken entry, with what is wrong.
Doc DecodeColour(const Doc& entry) {
    std::vector<float> floats;
    // Starts as Corrupt so that a colour key not stored as text, which skips the decoder, also
    // gets a "problem".
    Status status = Status::Corrupt;
    if (entry["kind"] == "text")
        status = PrefsBlockCodec::DecodeFloats(entry["value"].get<std::string>(), ArrayType::Float,
                                               floats);
    Doc out = Doc::object();
    if (std::optional<Doc> block =
            entry["kind"] == "text" ? DecodeBlock(entry["value"].get<std::string>()) : std::nullopt)
        out = std::move(*block);
    // A short list is replaced, not padded: three good floats still give (0, 0, 0, 0). Floats
    // after the fourth are ignored.
    if (floats.size() < 4) floats.assign(4, 0.0f);
    out["color"] = {{"r", FloatJson(floats[0])},
                    {"g", FloatJson(floats[1])},
                    {"b", FloatJson(floats[2])},
                    {"a", FloatJson(floats[3])}};
    if (status == Status::Corrupt) out["problem"] = "corrupt";
    if (status == Status::WrongType) out["problem"] = "not a Float array";
    return out;
}

}  // namespace

std::string PrefsDump::Json() {
    return Decorate(engine::Prefs::DumpJson());
}

std::string PrefsDump::Decorate(std::string_view storeJson) {
    Doc dump = Doc::parse(storeJson, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, text that fails to parse gives a discarded value, which is no object,
    // so it is returned unchanged.
    if (!dump.is_object()) return std::string(storeJson);
    for (auto& [key, entry] : dump.items()) {
        if (!entry.is_object() || !entry.contains("kind")) continue;
        const bool text = entry["kind"] == "text" && entry["value"].is_string();
        if (const BikePrefKey* bike = TypedBikeKey(key)) {
            // Only a stored int of exactly 1 is true; 2, or a text "1", is false.
            if (bike->kind == BikePrefKey::Kind::Flag)
                entry["decoded"] = entry["kind"] == "int" && entry["value"] == 1;
            else
                entry["decoded"] = DecodeColour(entry);
        } else if (text) {
            if (std::optional<Doc> block = DecodeBlock(entry["value"].get<std::string>()))
                entry["decoded"] = std::move(*block);
        }
    }
    // Stored texts may hold bytes that are not UTF-8. The replace handler substitutes them, where
    // the default one would throw.
    return dump.dump(2, ' ', false, Doc::error_handler_t::replace);
}

}  // namespace game
