/*
 * Turns a recorded run into bytes and back. Encode writes the fields through Writer in one fixed
 * order and ends with a hash of all that precedes it; Decode checks the magic, the hash and the
 * format before it reads the same fields, in the same order, through Reader. Reader remembers its
 * first error and yields zeros from then on, so Decode can read several fields before it looks at
 * ok(). Any change to the order or width of a field must be made on both sides. Read adds the file
 * checks in front of Decode.
 */
#include "game/state/ReplayFile.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <system_error>

namespace game {
namespace {

constexpr char kMagic[8] = {'L', 'S', 'R', 'E', 'P', 'L', 'A', 'Y'};
// Decode accepts this number alone, so a changed layout needs a new one or older files would be
// read with the wrong fields.
constexpr uint16_t kFormat = 1;
// A text in the file (a version, a key, a path) is at most this long.
constexpr uint32_t kMaxText = 4096;

// Encode and Decode share this hash; changing a constant, or the order of XOR and multiply, makes
// every file already written fail its check. The unsigned product wraps modulo 2^64 by design of
// the type.
uint64_t Fnv1a(std::span<const uint8_t> bytes) {
    uint64_t h = 1469598103934665603ULL;
    for (uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ULL;
    }
    return h;
}

// Appends values to `bytes` without any padding, so the record sizes Decode passes to Count are
// plain sums of field widths.
class Writer {
public:
    std::vector<uint8_t> bytes;

    void U8(uint8_t v) { bytes.push_back(v); }
    void U16(uint16_t v) { Le(v, 2); }
    void U32(uint32_t v) { Le(v, 4); }
    void U64(uint64_t v) { Le(v, 8); }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void F32(float v) { U32(std::bit_cast<uint32_t>(v)); }
    void F64(double v) { U64(std::bit_cast<uint64_t>(v)); }
    // A 32-bit byte count, then the bytes with no terminator. An empty text therefore still takes
    // four bytes.
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void Count(size_t n) { U32(static_cast<uint32_t>(n)); }
    void Track(const ReplayFile::Track& t) {
        I32(t.bike);
        F32(t.sampleSeconds);
        Count(t.positions.size());
        for (const ReplayFile::Position& p : t.positions) {
            F32(p.x);
            F32(p.y);
            F32(p.z);
        }
    }

private:
    // Shifts instead of copying memory, so the low byte comes first on any machine: the 16-bit
    // value 1 becomes 01 00.
    void Le(uint64_t v, int n) {
        for (int i = 0; i < n; ++i)
            bytes.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
};

// Reads what Writer wrote. Once error_ is set, the numeric reads return 0 and do not advance, so
// loops over records must also test ok() to stop early.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t left() const { return bytes_.size() - at_; }
    // Keeps only the first reason, since later ones are usually its consequences. The byte offset
    // counts from the start of this reader's span, which in Decode lies after the 8 magic bytes.
    bool Fail(std::string why) {
        if (error_.empty()) error_ = std::move(why) + " (at byte " + std::to_string(at_) + ")";
        return false;
    }

    uint8_t U8() { return static_cast<uint8_t>(Le(1)); }
    uint16_t U16() { return static_cast<uint16_t>(Le(2)); }
    uint32_t U32() { return static_cast<uint32_t>(Le(4)); }
    uint64_t U64() { return Le(8); }
    int32_t I32() { return static_cast<int32_t>(U32()); }
    float F32() { return std::bit_cast<float>(U32()); }
    double F64() { return std::bit_cast<double>(U64()); }
    std::string Text() {
        const uint32_t n = U32();
        if (!ok()) return {};
        // Both limits are tested before the string is built, so a bad length causes no large
        // allocation.
        if (n > kMaxText || n > left()) {
            Fail("a text longer than the file allows");
            return {};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        return s;
    }
    /// A count of records of at least `minBytes` each: never more than the bytes left hold.
    uint32_t Count(size_t minBytes, const char* what) {
        const uint32_t n = U32();
        // The product is taken in 64 bits, where a 32-bit count times these small sizes cannot
        // overflow. For example, 100 records of 12 bytes need 1200 bytes left. Callers reserve
        // memory by the result, so this also bounds their allocations.
        if (ok() && static_cast<uint64_t>(n) * minBytes > left()) {
            Fail(std::string("more ") + what + " than the file holds");
            return 0;
        }
        return ok() ? n : 0;
    }
    bool Raw(void* out, size_t n) {
        if (n > left()) return Fail("the file ends early");
        std::memcpy(out, bytes_.data() + at_, n);
        at_ += n;
        return true;
    }
    void Track(ReplayFile::Track& t, const char* what) {
        t.bike = I32();
        t.sampleSeconds = F32();
        const uint32_t n = Count(12, what);
        t.positions.reserve(n);
        // Braced initialisers are evaluated left to right, which guarantees the reads fill x, y
        // and z in file order.
        for (uint32_t i = 0; i < n && ok(); ++i)
            t.positions.push_back({F32(), F32(), F32()});
        // Written as a negated range so that NaN, which fails both comparisons, is refused too. It
        // applies to an empty track as well; the default interval of 0.1 passes, so a run without
        // a ghost decodes.
        if (ok() && !(t.sampleSeconds > 0.0f && t.sampleSeconds <= 60.0f))
            Fail(std::string("the ") + what + " have no sample interval");
    }

private:
    // Checks the space for the whole value first, so a failed read consumes nothing and at_ never
    // passes the end.
    uint64_t Le(int n) {
        if (!ok()) return 0;
        if (static_cast<size_t>(n) > left()) {
            Fail("the file ends early");
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v |= static_cast<uint64_t>(bytes_[at_ + static_cast<size_t>(i)]) << (8 * i);
        at_ += static_cast<size_t>(n);
        return v;
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    std::string error_;
};

// Takes 4 + 1 + 4 + 3 * 4 = 21 bytes, the record size Decode gives Count for held inputs and input
// events.
void PutInput(Writer& w, const ReplayFile::Input& i) {
    w.U32(i.frame);
    w.U8(i.kind);
    w.I32(i.code);
    w.F32(i.x);
    w.F32(i.y);
    w.F32(i.z);
}

ReplayFile::Input GetInput(Reader& r) {
    ReplayFile::Input in;
    in.frame = r.U32();
    in.kind = r.U8();
    in.code = r.I32();
    in.x = r.F32();
    in.y = r.F32();
    in.z = r.F32();
    return in;
}

}  // namespace

std::vector<uint8_t> ReplayFile::Encode() const {
    Writer w;
    w.bytes.insert(w.bytes.end(), std::begin(kMagic), std::end(kMagic));
    w.U16(kFormat);
    w.Text(version);
    w.U64(seed);
    w.I32(mode);
    w.I32(level);
    w.I32(bike);
    w.F64(fixedPhase);
    w.U8(devKeys ? 1 : 0);
    w.U8(ghostShown ? 1 : 0);
    w.F32(score);
    w.F32(distance);
    w.I32(nearMisses);
    w.F32(rideSeconds);
    w.U8(completed ? 1 : 0);

    w.Count(prefs.size());
    for (const Pref& p : prefs) {
        w.Text(p.key);
        // The kind goes before the value because it tells Decode which type of value follows.
        w.U8(static_cast<uint8_t>(p.kind));
        switch (p.kind) {
            case Pref::Kind::Int:
                w.I32(p.intValue);
                break;
            case Pref::Kind::Float:
                w.F32(p.floatValue);
                break;
            case Pref::Kind::Text:
                w.Text(p.textValue);
                break;
        }
    }
    w.Count(bindings.size());
    for (const Binding& b : bindings) {
        w.Text(b.action);
        w.Count(b.keys.size());
        for (int32_t k : b.keys)
            w.I32(k);
    }
    w.Count(held.size());
    for (const Input& i : held)
        PutInput(w, i);
    // Frame times in runs of equal times: a headless run is one run, a windowed one
    // mostly runs of one.
    std::vector<std::pair<double, uint32_t>> runs;
    for (double t : frameTimes) {
        // Compares bits, not values, so that 0.0 and -0.0 stay apart and each time comes back
        // exactly. 600 equal frame times make one run of 12 bytes instead of 4800.
        if (!runs.empty() &&
            std::bit_cast<uint64_t>(runs.back().first) == std::bit_cast<uint64_t>(t)) {
            ++runs.back().second;
        } else {
            runs.emplace_back(t, 1);
        }
    }
    // The total goes ahead of the runs so that Decode can limit and check their sum.
    w.Count(frameTimes.size());
    w.Count(runs.size());
    for (const auto& [t, n] : runs) {
        w.F64(t);
        w.U32(n);
    }
    w.Count(inputs.size());
    for (const Input& i : inputs)
        PutInput(w, i);
    w.Count(clicks.size());
    for (const Click& c : clicks) {
        w.U32(c.frame);
        w.U8(static_cast<uint8_t>(c.phase));
        w.Text(c.path);
    }
    w.Count(screens.size());
    for (const Screen& s : screens) {
        w.U32(s.frame);
        w.I32(s.width);
        w.I32(s.height);
    }
    w.Track(track);
    w.Track(ghost);
    // The hash is computed before U64 appends it, so it covers everything from the magic to the
    // ghost but not itself.
    w.U64(Fnv1a(w.bytes));
    // A member of a local is not moved implicitly on return; without std::move the whole buffer
    // would be copied.
    return std::move(w.bytes);
}

std::variant<ReplayFile, std::string> ReplayFile::Decode(std::span<const uint8_t> bytes) {
    // The smallest size is 8 magic + 2 format + 8 hash = 18 bytes. Testing it first keeps memcmp
    // and the first and last slices below within the data.
    if (bytes.size() < sizeof kMagic + 2 + 8 || std::memcmp(bytes.data(), kMagic, sizeof kMagic))
        return std::string("not a Lanesplit replay");
    const std::span<const uint8_t> body = bytes.first(bytes.size() - 8);
    Reader check(bytes.last(8));
    // The hash is compared before any field is parsed, so a damaged file gets this message instead
    // of a misleading one about some field.
    if (check.U64() != Fnv1a(body)) return std::string("the replay is damaged (its check fails)");

    Reader r(body.subspan(sizeof kMagic));
    ReplayFile f;
    const uint16_t format = r.U16();
    // Has to be settled before the next field, since another format may lay out the rest
    // differently.
    if (format != kFormat)
        return "a replay of format " + std::to_string(format) + ", which this game cannot read";
    f.version = r.Text();
    f.seed = r.U64();
    f.mode = r.I32();
    f.level = r.I32();
    f.bike = r.I32();
    f.fixedPhase = r.F64();
    f.devKeys = r.U8() != 0;
    f.ghostShown = r.U8() != 0;
    f.score = r.F32();
    f.distance = r.F32();
    f.nearMisses = r.I32();
    f.rideSeconds = r.F32();
    f.completed = r.U8() != 0;

    const uint32_t prefCount = r.Count(6, "settings");
    f.prefs.reserve(prefCount);
    for (uint32_t i = 0; i < prefCount && r.ok(); ++i) {
        Pref p;
        p.key = r.Text();
        const uint8_t kind = r.U8();
        // Checked before the cast so that no value outside the enum is made. After a failed read
        // the kind is 0, which passes, and the loop then ends on ok().
        if (kind > static_cast<uint8_t>(Pref::Kind::Text)) {
            r.Fail("a setting of an unknown kind");
            break;
        }
        p.kind = static_cast<Pref::Kind>(kind);
        if (p.kind == Pref::Kind::Int) p.intValue = r.I32();
        if (p.kind == Pref::Kind::Float) p.floatValue = r.F32();
        if (p.kind == Pref::Kind::Text) p.textValue = r.Text();
        f.prefs.push_back(std::move(p));
    }

    // An empty action's length and a key count of zero make the minimum of 4 + 4 = 8 bytes.
    const uint32_t bindingCount = r.Count(8, "key bindings");
    f.bindings.reserve(bindingCount);
    for (uint32_t i = 0; i < bindingCount && r.ok(); ++i) {
        Binding b;
        b.action = r.Text();
        const uint32_t keys = r.Count(4, "keys of an action");
        b.keys.reserve(keys);
        for (uint32_t k = 0; k < keys && r.ok(); ++k)
            b.keys.push_back(r.I32());
        f.bindings.push_back(std::move(b));
    }

    const uint32_t heldCount = r.Count(21, "held inputs");
    f.held.reserve(heldCount);
    for (uint32_t i = 0; i < heldCount && r.ok(); ++i)
        f.held.push_back(GetInput(r));

    const uint32_t frames = r.U32();
    const uint32_t runCount = r.Count(12, "frame times");
    // Each frame's time is 8 bytes in memory: the frames must fit the file's own limit.
    if (r.ok() && static_cast<uint64_t>(frames) * 8 > kMaxFileBytes)
        r.Fail("more frames than a replay may have");
    if (r.ok()) f.frameTimes.reserve(frames);
    for (uint32_t i = 0; i < runCount && r.ok(); ++i) {
        const double t = r.F64();
        const uint32_t n = r.U32();
        if (!r.ok()) break;
        // The negated form refuses NaN along with negative times and those above an hour.
        if (!(t >= 0.0 && t <= 3600.0)) {
            r.Fail("a frame time out of range");
            break;
        }
        // The subtraction cannot wrap, since this test keeps the list no longer than `frames`:
        // with 100 frames and 90 filled, a run of at most 10 is accepted.
        if (n > frames - f.frameTimes.size()) {
            r.Fail("more frame times than frames");
            break;
        }
        f.frameTimes.insert(f.frameTimes.end(), n, t);
    }
    if (r.ok() && f.frameTimes.size() != frames) r.Fail("fewer frame times than frames");

    const uint32_t inputCount = r.Count(21, "input events");
    f.inputs.reserve(inputCount);
    for (uint32_t i = 0; i < inputCount && r.ok(); ++i) {
        const Input in = GetInput(r);
        // Events must lie within the recorded frames and never go back; several in the same frame
        // are allowed.
        if (r.ok() &&
            (in.frame >= frames || (!f.inputs.empty() && in.frame < f.inputs.back().frame)))
            r.Fail("an input event out of frame order");
        f.inputs.push_back(in);
    }
    // Frame 4, phase 1 and an empty path's length 4 make 9 bytes.
    const uint32_t clickCount = r.Count(9, "clicks");
    f.clicks.reserve(clickCount);
    for (uint32_t i = 0; i < clickCount && r.ok(); ++i) {
        Click c;
        c.frame = r.U32();
        const uint8_t phase = r.U8();
        c.path = r.Text();
        // Stops here on a failed read, before the zeros it yields are judged as a phase or a
        // frame.
        if (!r.ok()) break;
        if (phase > static_cast<uint8_t>(Click::Phase::InUpdate)) {
            r.Fail("a click of an unknown kind");
            break;
        }
        c.phase = static_cast<Click::Phase>(phase);
        if (c.frame >= frames || (!f.clicks.empty() && c.frame < f.clicks.back().frame))
            r.Fail("a click out of frame order");
        f.clicks.push_back(std::move(c));
    }
    const uint32_t screenCount = r.Count(12, "screen sizes");
    f.screens.reserve(screenCount);
    for (uint32_t i = 0; i < screenCount && r.ok(); ++i) {
        Screen s{r.U32(), r.I32(), r.I32()};
        if (r.ok() && (s.width < 1 || s.height < 1 || s.width > 65536 || s.height > 65536))
            r.Fail("a screen size out of range");
        f.screens.push_back(s);
    }
    r.Track(f.track, "bike's places");
    r.Track(f.ghost, "ghost's places");
    // Leftover bytes mean the two sides disagree on the layout, even though the hash matched.
    if (r.ok() && r.left() != 0) r.Fail("bytes after the replay's end");
    // Errors from all the sections above meet here; a partly filled `f` is dropped and never
    // returned.
    if (!r.ok()) return "the replay is malformed: " + r.error();
    return f;
}

std::variant<ReplayFile, std::string> ReplayFile::Read(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code overload gives false for a missing path as well as for a directory, without
    // throwing.
    if (!std::filesystem::is_regular_file(file, ec)) return file.string() + ": no such replay file";
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) return file.string() + ": " + ec.message();
    // Refused before the buffer is allocated.
    if (size > kMaxFileBytes) return file.string() + ": too large for a replay";
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    // A file that shrank after its size was taken gives a short read, which sets the stream's fail
    // state and ends here.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return file.string() + ": cannot be read";
    auto decoded = Decode(bytes);
    if (auto* error = std::get_if<std::string>(&decoded)) return file.string() + ": " + *error;
    return decoded;
}

}  // namespace game
