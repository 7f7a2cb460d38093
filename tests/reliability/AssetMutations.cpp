/*
 * Builds the list of single changes to try on the JSON assets and applies one on request. Of lists
 * the files, adds the cuts in length, then has a Walker go through the parsed document and record
 * the changes that suit each value. A mutation holds only a kind, a JSON pointer and a value;
 * Apply parses the text afresh each time, so mutations do not build on each other.
 */
#include "tests/reliability/AssetMutations.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Kind = AssetMutation::Kind;

// The empty check matters because all_of is true for an empty list; such a list is treated as one
// of entries instead, and the "/0" places below always exist.
bool AllNumbers(const Json& list) {
    return !list.empty() &&
           std::all_of(list.begin(), list.end(), [](const Json& v) { return v.is_number(); });
}

// Makes a key usable as one step of a JSON pointer, where a bare slash would start a new step:
// "a/b~c" becomes "a~1b~0c".
std::string Escape(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

// Collects the mutations of one file by walking its values depth first. It appends to the caller's
// vector, which must outlive it.
class Walker {
public:
    Walker(fs::path file, std::vector<AssetMutation>& out) : file_(std::move(file)), out_(out) {}

    void Add(Kind kind, const std::string& at, const std::string& what, Json value = nullptr) {
        AssetMutation m;
        m.file = file_;
        m.kind = kind;
        m.pointer = at;
        m.value = std::move(value);
        m.what = file_.string() + " " + (at.empty() ? "/" : at) + ": " + what;
        out_.push_back(std::move(m));
    }

    void Walk(const Json& v, const std::string& at) {
        if (v.is_object()) {
            Add(Kind::Replace, at, "a list in place of an object", Json::array());
            Add(Kind::Replace, at, "an empty object", Json::object());
            for (const auto& [key, member] : v.items()) {
                const std::string place = at + "/" + Escape(key);
                Add(Kind::Remove, place, "left out");
                Walk(member, place);
            }
        } else if (v.is_array() && AllNumbers(v)) {
            Add(Kind::Replace, at, "a word in place of the numbers", "numbers");
            Add(Kind::Replace, at, "an empty list", Json::array());
            Add(Kind::DropLast, at, "one number fewer");
            Add(Kind::RepeatLast, at, "one number more");
            Add(Kind::Replace, at + "/0", "a word among the numbers", "x");
            // 1e300 fits a double but is far above the largest float, about 3.4e38.
            Add(Kind::Replace, at + "/0", "a number beyond any float", 1e300);
        } else if (v.is_array()) {
            Add(Kind::Replace, at, "an object in place of a list", Json::object());
            Add(Kind::Replace, at, "an empty list", Json::array());
            // With a single entry the change would leave the list as it is.
            if (v.size() > 1) Add(Kind::OnlyFirst, at, "only its first entry");
            Add(Kind::Double, at, "twice as many entries");
            // Like entries: their first two and the last are enough.
            for (size_t i = 0; i < v.size(); ++i) {
                // Of five entries, 0, 1 and 4 are entered; of two, each is entered once.
                if (i < 2 || i + 1 == v.size()) Walk(v[i], at + "/" + std::to_string(i));
            }
        } else if (v.is_number()) {
            const double d = v.get<double>();
            Add(Kind::Replace, at, "a word in place of a number", "text");
            // 3 becomes -3. Zero has no negative and -2 would turn positive, so both become -1.
            Add(Kind::Replace, at, "negative", d > 0 ? Json(-d) : Json(-1));
            Add(Kind::Replace, at, "zero", 0);
            // One more than the largest signed 32-bit integer.
            Add(Kind::Replace, at, "beyond 32 bits", 2147483648LL);
            Add(Kind::Replace, at, "beyond any float", 1e300);
        } else if (v.is_string()) {
            Add(Kind::Replace, at, "a number in place of a text", 42);
            Add(Kind::Replace, at, "an empty text", "");
        } else if (v.is_boolean()) {
            Add(Kind::Replace, at, "a text in place of true or false", "yes");
        } else {
            Add(Kind::Replace, at, "a number in place of null", 0);
        }
    }

private:
    fs::path file_;
    std::vector<AssetMutation>& out_;
};

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

std::string AssetMutation::Apply(const std::string& text) const {
    // Handled before parsing, since the result is raw bytes rather than a document. The min keeps
    // the whole text when it is shorter than the cut.
    if (kind == Kind::Truncate) return text.substr(0, std::min(bytes, text.size()));
    Json doc = Json::parse(text);
    const Json::json_pointer at(pointer);
    switch (kind) {
        case Kind::Remove: {
            // A member can only be erased through the object holding it, so the pointer is split
            // into the parent and its last step.
            Json& parent = doc.at(at.parent_pointer());
            parent.erase(at.back());
            break;
        }
        case Kind::Replace:
            doc.at(at) = value;
            break;
        case Kind::Double: {
            Json& list = doc.at(at);
            // Looping over the list itself while appending to it would invalidate the iterators;
            // the copy also fixes the number of entries added.
            const Json copy = list;
            for (const Json& v : copy)
                list.push_back(v);
            break;
        }
        case Kind::OnlyFirst: {
            Json& list = doc.at(at);
            // The new one-entry array is complete before it replaces the list that its entry is
            // read from.
            list = Json::array({list.front()});
            break;
        }
        case Kind::DropLast:
            // Erases by index, [1, 2, 3] becoming [1, 2]; the list must not be empty, which holds
            // for those Walk picks.
            doc.at(at).erase(doc.at(at).size() - 1);
            break;
        case Kind::RepeatLast: {
            Json& list = doc.at(at);
            list.push_back(list.back());
            break;
        }
        case Kind::Truncate:
            break;
    }
    // The whole text is laid out anew with an indent of 2, so spacing may differ from the shipped
    // file beyond the mutated place; ordered_json keeps the keys in their order.
    return doc.dump(2);
}

std::vector<AssetMutation> AssetMutations::Of(const fs::path& assetsDir) {
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(assetsDir)) {
        if (e.is_regular_file() && e.path().extension() == ".json")
            files.push_back(fs::relative(e.path(), assetsDir));
    }
    // Directory iteration has no fixed order. Sorting gives the same list for the same files,
    // which a shuffle from a given seed needs to be repeatable.
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return a.string() < b.string(); });
    std::vector<AssetMutation> out;
    for (const fs::path& file : files) {
        const std::string text = ReadAll(assetsDir / file);
        // For a text of 100 bytes: 0, 1, 25, 50, 75 and 99.
        const size_t cuts[] = {
            0, 1, text.size() / 4, text.size() / 2, text.size() * 3 / 4, text.size() - 1};
        for (size_t bytes : cuts) {
            AssetMutation m;
            m.file = file;
            m.kind = Kind::Truncate;
            m.bytes = bytes;
            m.what = file.string() + ": cut short to " + std::to_string(bytes) + " bytes";
            out.push_back(std::move(m));
        }
        // The shipped file itself must be valid JSON, since parse throws otherwise.
        Walker(file, out).Walk(Json::parse(text), "");
    }
    return out;
}

}  // namespace reliability
