// JsonReader: reads one JSON asset file with nlohmann-json and remembers the
// first thing wrong with it as "<file>: <place>: <problem>", the place being a
// JSON pointer such as /cars/2/maxSpeed (or "line L, column C" for text that
// is not JSON at all). The game's content loaders, its clip recipes and the
// vehicle package's bike tuning read their files through it, so every asset
// file reports its faults the same way.
//
// Readers walk a document only through this class (Size, At, Find, Members),
// so the JSON library's own header, the costliest the game compiles, is
// included by JsonReader.cpp alone; this header declares its types.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

class JsonReader {
public:
    using Json = nlohmann::json;

    /// `fileName` is the file as the errors name it.
    explicit JsonReader(std::string fileName);
    ~JsonReader();
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;

    /// Reads and parses the file: its document, which the reader keeps; null (with
    /// error()) when it is missing or not JSON.
    const Json* Load(const std::filesystem::path& path);
    const Json* Parse(std::string_view text);
    /// Loads `dir`/`name` and hands its document to `read(reader, doc)`; false with the
    /// first problem in `error` when either fails.
    template <class Read>
    static bool ReadFile(const std::filesystem::path& dir, const char* name, std::string& error,
                         Read&& read) {
        JsonReader r(name);
        return ReadDocument(r, r.Load(dir / name), error, read);
    }
    /// The same for a document given as text, named `fileName` in the errors.
    template <class Read>
    static bool ReadText(std::string_view text, std::string fileName, std::string& error,
                         Read&& read) {
        JsonReader r(std::move(fileName));
        return ReadDocument(r, r.Parse(text), error, read);
    }

    // Walking a document (no error is recorded by these).
    /// Entries of a list or an object; 0 for any other value.
    static size_t Size(const Json& value);
    /// Entry `index` (< Size) of a list.
    static const Json& At(const Json& list, size_t index);
    /// The value of `key` in an object; null when absent or `obj` is no object.
    static const Json* Find(const Json& obj, std::string_view key);
    static bool Has(const Json& obj, std::string_view key) { return Find(obj, key) != nullptr; }
    static bool IsText(const Json& value);
    static bool IsList(const Json& value);
    /// The text of a text value; empty for any other value.
    static std::string Text(const Json& value);
    /// Calls `visit(key, value)` for each member of an object, in the order of their
    /// keys, until it returns false; false then.
    static bool Members(const Json& obj,
                        const std::function<bool(const std::string&, const Json&)>& visit);
    /// An object with no members, for a section left out.
    static const Json& EmptyObject();

    // Each reader takes the object that holds `key` and that object's own pointer
    // ("" for the document root). A missing key with no default, a value of the
    // wrong kind or out of range records an error and returns false; once an
    // error is recorded every later call returns false at once. The optional
    // readers leave `out` as it is when the key is absent.
    bool Object(const Json& parent, const std::string& at, std::string_view key, const Json*& out);
    /// `out` is null when the key is absent.
    bool OptionalObject(const Json& parent, const std::string& at, std::string_view key,
                        const Json*& out);
    bool Array(const Json& parent, const std::string& at, std::string_view key, const Json*& out,
               size_t minSize = 0, size_t exactSize = 0);
    bool Int(const Json& obj, const std::string& at, std::string_view key, int& out, int min,
             int max);
    bool OptionalInt(const Json& obj, const std::string& at, std::string_view key, int& out,
                     int min, int max);
    bool Float(const Json& obj, const std::string& at, std::string_view key, float& out, float min,
               float max);
    bool OptionalFloat(const Json& obj, const std::string& at, std::string_view key, float& out,
                       float min, float max);
    bool Bool(const Json& obj, const std::string& at, std::string_view key, bool& out);
    bool OptionalBool(const Json& obj, const std::string& at, std::string_view key, bool& out);
    bool String(const Json& obj, const std::string& at, std::string_view key, std::string& out,
                bool allowEmpty = false);
    bool OptionalString(const Json& obj, const std::string& at, std::string_view key,
                        std::string& out);
    /// [x, y, z] in numbers.
    bool Vec3(const Json& obj, const std::string& at, std::string_view key, Vector3& out);
    bool Vec2(const Json& obj, const std::string& at, std::string_view key, Vector2& out);
    /// A list of points: [[x, y], ...] or [[x, y, z], ...].
    bool Points(const Json& obj, const std::string& at, std::string_view key,
                std::vector<Vector2>& out, size_t minSize = 0);
    bool Points(const Json& obj, const std::string& at, std::string_view key,
                std::vector<Vector3>& out, size_t minSize = 0);
    /// [r, g, b] or [r, g, b, a], channels 0..1.
    bool Colour(const Json& obj, const std::string& at, std::string_view key, Color& out);
    bool OptionalColour(const Json& obj, const std::string& at, std::string_view key, Color& out);
    /// A list of whole numbers, each in [min, max]; `exactSize` 0 takes any length.
    bool Ints(const Json& obj, const std::string& at, std::string_view key, std::vector<int>& out,
              int min, int max, size_t minSize = 0, size_t exactSize = 0);
    /// A list of texts (each not empty).
    bool Strings(const Json& obj, const std::string& at, std::string_view key,
                 std::vector<std::string>& out, size_t minSize = 0);

    /// `obj` must be an object whose keys are all among `allowed`, so that a
    /// misspelt key is reported rather than silently left at its default.
    bool Keys(const Json& obj, const std::string& at, const std::vector<std::string_view>& allowed);

    /// Records a problem found by the caller at `place` (a JSON pointer).
    bool Fail(const std::string& place, const std::string& problem);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& file() const { return file_; }

    /// The pointer of `key` inside the object at `at`; "~" and "/" escaped.
    static std::string Place(const std::string& at, std::string_view key);
    static std::string Place(const std::string& at, size_t index);

private:
    /// What ReadFile and ReadText share: `read` the parsed document, or report why not.
    template <class ReadDoc>
    static bool ReadDocument(JsonReader& r, const Json* doc, std::string& error, ReadDoc&& read) {
        if (doc && read(r, *doc)) return true;
        error = r.error();
        return false;
    }
    const Json* Member(const Json& obj, const std::string& at, std::string_view key, bool required);
    bool Floats(const Json& list, const std::string& place, float* out, size_t n);
    template <class Point>
    bool PointList(const Json& obj, const std::string& at, std::string_view key,
                   std::vector<Point>& out, size_t minSize);
    bool Number(const Json& value, const std::string& place, double& out, double min, double max,
                bool whole);

    std::string file_;
    std::string error_;
    std::unique_ptr<Json> doc_;
};

}  // namespace engine
