/*
 * Parses JSON text into a document that the reader owns, then checks and converts values out of
 * it, keeping the first problem as the error. The typed readers fetch a value through Member, test
 * its kind and, for numbers, pass it to Number for the range check. They carry the JSON pointer of
 * the enclosing object along, so a message can name the exact place. Since error_ is shared by
 * them all, a caller may chain many reads and look at the result once. Pointers handed out lead
 * into the document and must not outlive the reader.
 */
#include "engine/core/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {
namespace {

// Uses the stream's default six significant digits, so 1234567 appears in a message as
// 1.23457e+06.
std::string Describe(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The words complete "expected ..., found ...". An object is what remains once the other kinds are
// ruled out.
const char* KindName(const nlohmann::json& v) {
    if (v.is_null()) return "null";
    if (v.is_boolean()) return "true or false";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a text";
    if (v.is_array()) return "a list";
    return "an object";
}

/// Reads a text that is not JSON again, to learn where and why it stops being
/// JSON: any fault the parser finds, a number too large for a double included
/// (which the library reports as out of range, not as a parse error).
class FaultFinder final : public nlohmann::json_sax<nlohmann::json> {
public:
    using Json = nlohmann::json;
    size_t position = 0;
    std::string token;
    bool tooLarge = false;

    // The value events return true to keep the parse going and store nothing, because only the
    // fault matters here.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(Json::number_integer_t) override { return true; }
    bool number_unsigned(Json::number_unsigned_t) override { return true; }
    bool number_float(Json::number_float_t, const Json::string_t&) override { return true; }
    bool string(Json::string_t&) override { return true; }
    bool binary(Json::binary_t&) override { return true; }
    bool start_object(size_t) override { return true; }
    bool key(Json::string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(size_t) override { return true; }
    bool end_array() override { return true; }
    // Copies what is needed out of the call, then returns false to end the parse at this first
    // fault.
    bool parse_error(size_t at, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        position = at;
        token = lastToken;
        tooLarge = e.id == 406;  // "number overflow"
        return false;
    }
};

}  // namespace

// Escapes character by character, so the "~" of an inserted "~1" is not escaped again. Key "a/b"
// under "/cars" gives "/cars/a~1b".
std::string JsonReader::Place(const std::string& at, std::string_view key) {
    std::string place = at;
    place += '/';
    for (char c : key) {
        if (c == '~') {
            place += "~0";
        } else if (c == '/') {
            place += "~1";
        } else {
            place += c;
        }
    }
    return place;
}

std::string JsonReader::Place(const std::string& at, size_t index) {
    return at + "/" + std::to_string(index);
}

// Later problems are dropped, since they often follow from the first. The result is false in every
// case, which lets a reader write `return Fail(...)`. An empty place is the document root and is
// shown as "/".
bool JsonReader::Fail(const std::string& place, const std::string& problem) {
    if (error_.empty())
        error_ = file_ + ": " + (place.empty() ? std::string("/") : place) + ": " + problem;
    return false;
}

JsonReader::JsonReader(std::string fileName) : file_(std::move(fileName)) {}

JsonReader::~JsonReader() = default;

const nlohmann::json* JsonReader::Load(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as they are in the file, so the line and column found by Parse
    // are not shifted by newline conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error_ = file_ + ": cannot be read";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

// Parses without exceptions: a failed parse yields a discarded value instead. Only then is the
// text read a second time for the place of the fault, so a good file pays for one pass. The
// returned pointer belongs to doc_ and is invalid after another Parse or once the reader is gone.
const nlohmann::json* JsonReader::Parse(std::string_view text) {
    doc_ = std::make_unique<Json>(
        Json::parse(text, nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true));
    if (!doc_->is_discarded()) return doc_.get();
    doc_.reset();
    // Find where the text stops being JSON, for a "line, column" place.
    FaultFinder fault;
    // The options must match the first pass. Without comments being ignored here, a legal comment
    // would be reported as the fault.
    Json::sax_parse(text, &fault, nlohmann::json::input_format_t::json, /*strict=*/true,
                    /*ignore_comments=*/true);
    // A number too large is placed where it starts; other faults at the character read last.
    size_t byte = fault.position == 0 ? 0 : fault.position - 1;
    if (fault.tooLarge && fault.position >= fault.token.size())
        byte = fault.position - fault.token.size();
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error_ = file_ + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
             ": " +
             (fault.tooLarge ? "the number " + fault.token + " is too large" : "not valid JSON");
    return nullptr;
}

size_t JsonReader::Size(const Json& value) {
    return value.is_array() || value.is_object() ? value.size() : 0;
}

// There is no range check here, so the caller has to keep the index below Size.
const nlohmann::json& JsonReader::At(const Json& list, size_t index) {
    return list[index];
}

// A key that is present with the value null still gives a pointer, to a null value. Only an absent
// key gives a null pointer.
const nlohmann::json* JsonReader::Find(const Json& obj, std::string_view key) {
    if (!obj.is_object()) return nullptr;
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

bool JsonReader::IsText(const Json& value) {
    return value.is_string();
}

bool JsonReader::IsList(const Json& value) {
    return value.is_array();
}

std::string JsonReader::Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : std::string();
}

// A value that is no object counts as having no members and gives true, so false can only mean
// that `visit` stopped the walk.
bool JsonReader::Members(const Json& obj,
                         const std::function<bool(const std::string&, const Json&)>& visit) {
    if (!obj.is_object()) return true;
    for (const auto& [key, value] : obj.items()) {
        if (!visit(key, value)) return false;
    }
    return true;
}

// The static object lives until the program ends, so the reference can be kept like one into a
// document.
const nlohmann::json& JsonReader::EmptyObject() {
    static const Json empty = Json::object();
    return empty;
}

// The common entry of the keyed readers. Null can mean an earlier error, a parent that is no
// object, or an absent key. When `required` is false the last case records nothing, so optional
// readers must ask ok() to tell absence from failure.
const nlohmann::json* JsonReader::Member(const Json& obj, const std::string& at,
                                         std::string_view key, bool required) {
    if (!ok()) return nullptr;
    if (!obj.is_object()) {
        Fail(at, std::string("expected an object, found ") + KindName(obj));
        return nullptr;
    }
    auto it = obj.find(key);
    if (it == obj.end()) {
        if (required) Fail(Place(at, key), "missing");
        return nullptr;
    }
    // A null value counts as present: the kind test in the caller then rejects it, even for an
    // optional key.
    return &*it;
}

bool JsonReader::Number(const Json& value, const std::string& place, double& out, double min,
                        double max, bool whole) {
    if (!value.is_number())
        return Fail(place, std::string("expected a number, found ") + KindName(value));
    const double v = value.get<double>();
    // Comes before the range test because a NaN would slip through it: both comparisons are false
    // for NaN.
    if (!std::isfinite(v)) return Fail(place, "not a finite number");
    if (whole && v != std::floor(v))
        return Fail(place, "expected a whole number, found " + Describe(v));
    if (v < min || v > max) {
        return Fail(place, Describe(v) + " is outside " + Describe(min) + " .. " + Describe(max));
    }
    out = v;
    return true;
}

bool JsonReader::Object(const Json& parent, const std::string& at, std::string_view key,
                        const Json*& out) {
    const Json* v = Member(parent, at, key, true);
    // Member has already recorded the reason, so nothing is added here.
    if (!v) return false;
    if (!v->is_object())
        return Fail(Place(at, key), std::string("expected an object, found ") + KindName(*v));
    out = v;
    return true;
}

bool JsonReader::OptionalObject(const Json& parent, const std::string& at, std::string_view key,
                                const Json*& out) {
    // Cleared before anything can fail, so the caller never sees a stale pointer after an absent
    // key or an error.
    out = nullptr;
    const Json* v = Member(parent, at, key, false);
    if (!ok()) return false;
    if (!v) return true;
    if (!v->is_object())
        return Fail(Place(at, key), std::string("expected an object, found ") + KindName(*v));
    out = v;
    return true;
}

bool JsonReader::Array(const Json& parent, const std::string& at, std::string_view key,
                       const Json*& out, size_t minSize, size_t exactSize) {
    const Json* v = Member(parent, at, key, true);
    if (!v) return false;
    const std::string place = Place(at, key);
    if (!v->is_array()) return Fail(place, std::string("expected a list, found ") + KindName(*v));
    // Zero means that no exact length is asked for, so this reader cannot be used to demand an
    // empty list. The minimum is checked as well: exactSize 3 with minSize 0 accepts three entries
    // only.
    if (exactSize != 0 && v->size() != exactSize) {
        return Fail(place, "expected " + std::to_string(exactSize) + " entries, found " +
                               std::to_string(v->size()));
    }
    if (v->size() < minSize) {
        return Fail(place, "expected at least " + std::to_string(minSize) + " entries, found " +
                               std::to_string(v->size()));
    }
    out = v;
    return true;
}

// The int limits are checked in double before the cast, so the value is whole and fits. `out`
// keeps its old value on failure.
bool JsonReader::Int(const Json& obj, const std::string& at, std::string_view key, int& out,
                     int min, int max) {
    const Json* v = Member(obj, at, key, true);
    double d = 0;
    if (!v || !Number(*v, Place(at, key), d, min, max, true)) return false;
    out = static_cast<int>(d);
    return true;
}

bool JsonReader::OptionalInt(const Json& obj, const std::string& at, std::string_view key, int& out,
                             int min, int max) {
    const Json* v = Member(obj, at, key, false);
    // This test has to precede the null test, or a parent of the wrong kind would pass for an
    // absent key and return true.
    if (!ok()) return false;
    if (!v) return true;
    double d = 0;
    if (!Number(*v, Place(at, key), d, min, max, true)) return false;
    out = static_cast<int>(d);
    return true;
}

// The value is compared with the limits in double and narrowed to float afterwards, so rounding
// cannot bring an outside value into range first.
bool JsonReader::Float(const Json& obj, const std::string& at, std::string_view key, float& out,
                       float min, float max) {
    const Json* v = Member(obj, at, key, true);
    double d = 0;
    if (!v || !Number(*v, Place(at, key), d, min, max, false)) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::OptionalFloat(const Json& obj, const std::string& at, std::string_view key,
                               float& out, float min, float max) {
    const Json* v = Member(obj, at, key, false);
    if (!ok()) return false;
    if (!v) return true;
    double d = 0;
    if (!Number(*v, Place(at, key), d, min, max, false)) return false;
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::Bool(const Json& obj, const std::string& at, std::string_view key, bool& out) {
    const Json* v = Member(obj, at, key, true);
    if (!v) return false;
    // Only true and false pass; the numbers 0 and 1 are not converted.
    if (!v->is_boolean())
        return Fail(Place(at, key), std::string("expected true or false, found ") + KindName(*v));
    out = v->get<bool>();
    return true;
}

bool JsonReader::OptionalBool(const Json& obj, const std::string& at, std::string_view key,
                              bool& out) {
    const Json* v = Member(obj, at, key, false);
    if (!ok()) return false;
    if (!v) return true;
    if (!v->is_boolean())
        return Fail(Place(at, key), std::string("expected true or false, found ") + KindName(*v));
    out = v->get<bool>();
    return true;
}

// The text goes through a local first, so an empty one that is refused leaves `out` untouched.
bool JsonReader::String(const Json& obj, const std::string& at, std::string_view key,
                        std::string& out, bool allowEmpty) {
    const Json* v = Member(obj, at, key, true);
    if (!v) return false;
    if (!v->is_string())
        return Fail(Place(at, key), std::string("expected a text, found ") + KindName(*v));
    std::string s = v->get<std::string>();
    if (s.empty() && !allowEmpty) return Fail(Place(at, key), "must not be empty");
    out = std::move(s);
    return true;
}

// Unlike String with its default, this accepts an empty text that is present, which replaces the
// caller's value.
bool JsonReader::OptionalString(const Json& obj, const std::string& at, std::string_view key,
                                std::string& out) {
    const Json* v = Member(obj, at, key, false);
    if (!ok()) return false;
    if (!v) return true;
    if (!v->is_string())
        return Fail(Place(at, key), std::string("expected a text, found ") + KindName(*v));
    out = v->get<std::string>();
    return true;
}

// Expects exactly `n` entries and room for `n` floats at `out`. Entries are stored as they are
// read, so a failure can leave the array half filled. The callers pass a local array and copy it
// only on success.
bool JsonReader::Floats(const Json& list, const std::string& place, float* out, size_t n) {
    if (!list.is_array())
        return Fail(place, std::string("expected a list, found ") + KindName(list));
    if (list.size() != n) {
        return Fail(place, "expected " + std::to_string(n) + " entries, found " +
                               std::to_string(list.size()));
    }
    // Bounds each number by the largest float, as a JSON number such as 1e300 is a finite double
    // that float cannot hold.
    const double big = std::numeric_limits<float>::max();
    for (size_t i = 0; i < n; ++i) {
        double c = 0;
        if (!Number(list[i], Place(place, i), c, -big, big, false)) return false;
        out[i] = static_cast<float>(c);
    }
    return true;
}

// Vec3 builds the vector only once all three numbers are read, so a bad third entry does not leave
// a mixed result in `out`.
bool JsonReader::Vec3(const Json& obj, const std::string& at, std::string_view key, Vector3& out) {
    const Json* v = Member(obj, at, key, true);
    float c[3] = {};
    if (!v || !Floats(*v, Place(at, key), c, 3)) return false;
    out = {c[0], c[1], c[2]};
    return true;
}

bool JsonReader::Vec2(const Json& obj, const std::string& at, std::string_view key, Vector2& out) {
    const Json* v = Member(obj, at, key, true);
    float c[2] = {};
    if (!v || !Floats(*v, Place(at, key), c, 2)) return false;
    out = {c[0], c[1]};
    return true;
}

// Serves both Points overloads, taking the number of coordinates from the vector type. A bad third
// coordinate of the second point under "/path" is reported at "/path/1/2".
template <class Point>
bool JsonReader::PointList(const Json& obj, const std::string& at, std::string_view key,
                           std::vector<Point>& out, size_t minSize) {
    constexpr auto kSize = static_cast<size_t>(Point::length());
    const Json* list = nullptr;
    if (!Array(obj, at, key, list, minSize)) return false;
    const std::string place = Place(at, key);
    // The old contents survive a missing or too short list, but a bad entry further on leaves the
    // points read before it.
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        float c[kSize] = {};
        if (!Floats((*list)[i], Place(place, i), c, kSize)) return false;
        Point p{};
        for (size_t k = 0; k < kSize; ++k)
            p[static_cast<typename Point::length_type>(k)] = c[k];
        out.push_back(p);
    }
    return true;
}

bool JsonReader::Points(const Json& obj, const std::string& at, std::string_view key,
                        std::vector<Vector2>& out, size_t minSize) {
    return PointList(obj, at, key, out, minSize);
}

bool JsonReader::Points(const Json& obj, const std::string& at, std::string_view key,
                        std::vector<Vector3>& out, size_t minSize) {
    return PointList(obj, at, key, out, minSize);
}

// Array enforces the lower limit of three channels, and the upper limit of four is tested here.
bool JsonReader::Colour(const Json& obj, const std::string& at, std::string_view key, Color& out) {
    const Json* list = nullptr;
    if (!Array(obj, at, key, list, 3)) return false;
    const std::string place = Place(at, key);
    if (list->size() > 4)
        return Fail(place, "expected 3 or 4 channels, found " + std::to_string(list->size()));
    // Starts opaque, so [1, 0, 0] becomes 1, 0, 0, 1. A fourth entry replaces the alpha.
    double c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < list->size(); ++i) {
        if (!Number((*list)[i], Place(place, i), c[i], 0.0, 1.0, false)) return false;
    }
    out = {static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]),
           static_cast<float>(c[3])};
    return true;
}

bool JsonReader::OptionalColour(const Json& obj, const std::string& at, std::string_view key,
                                Color& out) {
    // A null result is success when the key is absent and failure when an error is recorded, which
    // is just what ok() returns. A present key is looked up again by Colour.
    if (!Member(obj, at, key, false)) return ok();
    return Colour(obj, at, key, out);
}

// The length is checked before any entry. After that `out` is refilled in list order, so a failure
// part way leaves it with the entries read so far.
bool JsonReader::Ints(const Json& obj, const std::string& at, std::string_view key,
                      std::vector<int>& out, int min, int max, size_t minSize, size_t exactSize) {
    const Json* list = nullptr;
    if (!Array(obj, at, key, list, minSize, exactSize)) return false;
    const std::string place = Place(at, key);
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        double v = 0;
        if (!Number((*list)[i], Place(place, i), v, min, max, true)) return false;
        out.push_back(static_cast<int>(v));
    }
    return true;
}

bool JsonReader::Strings(const Json& obj, const std::string& at, std::string_view key,
                         std::vector<std::string>& out, size_t minSize) {
    const Json* list = nullptr;
    if (!Array(obj, at, key, list, minSize)) return false;
    const std::string place = Place(at, key);
    out.clear();
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& v = (*list)[i];
        if (!v.is_string())
            return Fail(Place(place, i), std::string("expected a text, found ") + KindName(v));
        // The place includes the index, so an empty second name in "/names" is reported at
        // "/names/1".
        if (v.get<std::string>().empty()) return Fail(Place(place, i), "must not be empty");
        out.push_back(v.get<std::string>());
    }
    return true;
}

// Checks only for keys that do not belong. A key that is allowed but absent is no fault here and
// is left to the reader that needs it.
bool JsonReader::Keys(const Json& obj, const std::string& at,
                      const std::vector<std::string_view>& allowed) {
    if (!ok()) return false;
    if (!obj.is_object())
        return Fail(at, std::string("expected an object, found ") + KindName(obj));
    for (const auto& [key, value] : obj.items()) {
        // The search is linear, which suits short lists of names. The first unknown key ends the
        // walk, as only one error is kept.
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
            return Fail(Place(at, key), "unknown key \"" + key + "\"");
    }
    return true;
}

}  // namespace engine
