/*
 * Stores linked program binaries in files named by a hash of the driver, the game's version and
 * both shader sources. The constructor builds the stamp, clears the directory if it holds another
 * stamp, and only then enables the cache. Load checks a file's header before handing the binary to
 * the driver, and returns 0 whenever the caller has to compile instead. Store writes the file that
 * a later Load with the same sources will look for.
 */
#include "engine/render/opengl/GlProgramCache.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace engine {
namespace {

constexpr char kMagic[4] = {'L', 'S', 'P', 'B'};
constexpr const char* kStampFile = "stamp";

// 64-bit FNV-1a. The second parameter takes an earlier result, so several texts can be hashed as
// one stream.
uint64_t Fnv(std::string_view text, uint64_t h = 14695981039346656037ull) {
    for (unsigned char c : text)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

// The name of a program's file, and the check in its header: the driver, the game's
// version and both sources.
uint64_t SourcesHash(const std::string& stamp, std::string_view vertex, std::string_view fragment) {
    // The zero byte marks where the vertex source ends; without it "ab" with "c" would hash the
    // same as "a" with "bc".
    return Fnv(fragment, Fnv(std::string_view("\0", 1), Fnv(vertex, Fnv(stamp))));
}

std::string GlString(GLenum name) {
    const auto* s = reinterpret_cast<const char*>(glGetString(name));
    return s ? s : "";
}

// A file's header: what it is, which sources it was linked from, the binary's format.
struct Header {
    char magic[4];
    uint32_t format;
    uint64_t sources;  // hash of the stamp and both sources
    uint32_t length;
    // Rounds the header up to 24 bytes with no hidden padding. It is copied to disk as raw memory,
    // so changing a field changes the file format.
    uint32_t reserved;
};

}  // namespace

GlProgramCache* GlProgramCache::current_ = nullptr;

GlProgramCache::GlProgramCache(std::filesystem::path directory, std::string_view version)
    : previous_(current_), directory_(std::move(directory)) {
    // Becomes current even if it ends up disabled by one of the early returns below, so users must
    // also ask enabled().
    current_ = this;
    GLint formats = 0;
    glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
    if (formats <= 0 || directory_.empty()) return;
    stamp_ = GlString(GL_VENDOR) + "\n" + GlString(GL_RENDERER) + "\n" + GlString(GL_VERSION) +
             "\n" + std::string(version) + "\n";
    std::error_code ec;
    std::filesystem::create_directories(directory_, ec);
    if (ec) return;
    // Files of another driver or another version of the game are of no more use.
    std::string found;
    if (std::ifstream in(directory_ / kStampFile, std::ios::binary); in)
        found.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A missing stamp file reads as empty, which never equals stamp_ because that has line breaks
    // in it, so a new directory takes this path too. The new stamp is written after the old
    // binaries are removed, so a clearing cut short is repeated at the next launch.
    if (found != stamp_) {
        for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
            if (entry.path().extension() == ".bin") std::filesystem::remove(entry.path(), ec);
        }
        std::ofstream out(directory_ / kStampFile, std::ios::binary | std::ios::trunc);
        out << stamp_;
        if (!out) return;
    }
    enabled_ = true;
}

GlProgramCache::~GlProgramCache() {
    // Caches nest: each restores the one that was current before it, so they must be destroyed in
    // the reverse order of their making.
    if (current_ == this) current_ = previous_;
}

GlProgramCache* GlProgramCache::Current() {
    return current_;
}

std::filesystem::path GlProgramCache::FileFor(std::string_view vertex,
                                              std::string_view fragment) const {
    const uint64_t h = SourcesHash(stamp_, vertex, fragment);
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(h));
    return directory_ / name;
}

GLuint GlProgramCache::Load(std::string_view vertex, std::string_view fragment) {
    if (!enabled_) return 0;
    const std::filesystem::path file = FileFor(vertex, fragment);
    std::ifstream in(file, std::ios::binary);
    if (!in) return 0;
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
    Header h{};
    const uint64_t sources = SourcesHash(stamp_, vertex, fragment);
    std::error_code ec;
    // The copy below reads a whole header, so a shorter file is rejected first.
    if (bytes.size() < sizeof h) {
        std::filesystem::remove(file, ec);
        return 0;
    }
    std::memcpy(&h, bytes.data(), sizeof h);
    // The length catches a cut or padded file: one of 1024 bytes must state 1000, the rest after
    // the 24-byte header.
    if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.sources != sources ||
        h.length != bytes.size() - sizeof h) {
        std::filesystem::remove(file, ec);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glProgramBinary(program, h.format, bytes.data() + sizeof h, static_cast<GLsizei>(h.length));
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The driver refuses it (updated in place, say): compiled again and stored anew.
        glDeleteProgram(program);
        std::filesystem::remove(file, ec);
        return 0;
    }
    // The caller owns the program and must delete it.
    return program;
}

void GlProgramCache::Store(GLuint program, std::string_view vertex, std::string_view fragment) {
    if (!enabled_ || !program) return;
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0) return;
    // Header and binary share one buffer, and the driver writes its part straight after the space
    // kept for the header.
    std::vector<char> bytes(sizeof(Header) + static_cast<size_t>(length));
    GLenum format = 0;
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(Header));
    if (written <= 0) return;
    Header h{};
    std::memcpy(h.magic, kMagic, sizeof kMagic);
    h.format = format;
    h.sources = SourcesHash(stamp_, vertex, fragment);
    h.length = static_cast<uint32_t>(written);
    std::memcpy(bytes.data(), &h, sizeof h);
    // The driver may write less than it announced. Trimming makes the file's size agree with
    // h.length, which Load insists on.
    bytes.resize(sizeof h + static_cast<size_t>(written));
    // Written aside and renamed into place, so a launch never reads half a file.
    const std::filesystem::path file = FileFor(vertex, fragment);
    std::filesystem::path temporary = file;
    // The process id keeps two running copies of the game from writing to the same temporary file.
    temporary += "." + std::to_string(getpid()) + ".part";
    {
        // The inner block closes the stream, and so flushes it, before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) std::filesystem::remove(temporary, ec);
}

}  // namespace engine
