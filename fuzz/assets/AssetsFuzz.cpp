// Fuzzes the game's asset loaders. The input's first line names one of the
// JSON files of the shipped assets ("levels.json"; a name that is none of them
// picks one by its bytes), the rest takes its place in a copy of them, and the
// loaders the game runs at start read the copy (reliability::CheckAssets: the
// game data, the clip recipes, the bike tuning). They either take
// the files or refuse them with one line that begins with a file's name
// ("levels.json: /levels/3/distance: ..."), never a crash. The seeds are the
// shipped files, each behind its name.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "tests/reliability/AssetCheck.h"

namespace {

namespace fs = std::filesystem;

struct Assets {
    fs::path dir;
    std::vector<fs::path> files;  // relative to dir, sorted
    std::vector<std::string> shipped;
};

Assets& Copy() {
    static Assets a;
    return a;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteAll(const fs::path& p, const char* data, size_t size) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(data, static_cast<std::streamsize>(size));
}

/// The error names one of the asset files first, by its name or its path.
bool NamesAFile(const std::string& error) {
    for (const fs::path& f : Copy().files) {
        for (const std::string& name : {f.string(), (Copy().dir / f).string()}) {
            if (error.rfind(name + ": ", 0) == 0) return true;
        }
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Assets& a = Copy();
    char name[] = "/tmp/lanesplit-fuzz-assets-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    a.dir = name;
    for (const auto& e : fs::recursive_directory_iterator(LANESPLIT_SOURCE_ASSETS)) {
        if (!e.is_regular_file() || e.path().extension() != ".json") continue;
        const fs::path rel = fs::relative(e.path(), LANESPLIT_SOURCE_ASSETS);
        fs::create_directories((a.dir / rel).parent_path());
        fs::copy_file(e.path(), a.dir / rel);
        a.files.push_back(rel);
    }
    std::sort(a.files.begin(), a.files.end(),
              [](const fs::path& x, const fs::path& y) { return x.string() < y.string(); });
    for (const fs::path& f : a.files)
        a.shipped.push_back(ReadAll(a.dir / f));
    if (!reliability::CheckAssets(a.dir).empty()) std::abort();  // the shipped files load
    std::atexit([] { fs::remove_all(Copy().dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Assets& a = Copy();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = std::min(input.find('\n'), input.size());
    const std::string_view name = input.substr(0, newline);
    size_t pick = 0;
    while (pick < a.files.size() && a.files[pick].string() != name)
        ++pick;
    if (pick == a.files.size()) {
        size_t sum = 0;
        for (char c : name)
            sum += static_cast<unsigned char>(c);
        pick = sum % a.files.size();
    }
    const std::string_view content = input.substr(std::min(newline + 1, input.size()));
    const fs::path file = a.dir / a.files[pick];
    WriteAll(file, content.data(), content.size());
    const std::string error = reliability::CheckAssets(a.dir);
    const std::string& shipped = a.shipped[pick];
    WriteAll(file, shipped.data(), shipped.size());
    if (!error.empty() && (!NamesAFile(error) || error.find('\n') != std::string::npos))
        std::abort();
    return 0;
}
