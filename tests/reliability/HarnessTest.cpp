/*
 * Gives reliability tests a folder of their own, launches the game as a separate process and sifts
 * what it leaves behind. SetUp makes the folder that Script, Game and Play build their paths on,
 * and TearDown removes it. Play turns Game's command line into a finished launch; its output goes
 * to a file, which ReadText loads for the line filters.
 */
#include "tests/reliability/HarnessTest.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/Spawned.h"

namespace reliability {

namespace fs = std::filesystem;

// A variable set to an empty text counts as not set. Text that is no number gives 0, not the
// fallback, because atoi reports no error.
int EnvInt(const char* name, int fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::atoi(v) : fallback;
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Alarming(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Plain, case-sensitive substrings. The break keeps a line that holds several marks from
        // being listed twice.
        for (const char* mark :
             {"Preference store", "Preference '", "Preferences ", "Sanitizer", "runtime error"}) {
            if (line.find(mark) != std::string::npos) {
                found.push_back(line);
                break;
            }
        }
    }
    return found;
}

std::vector<std::string> StoreLines(const std::string& output) {
    std::vector<std::string> found;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        // Wider than the marks in Alarming: any line with this word counts, whether or not it
        // tells of a fault.
        if (line.find("Preference") != std::string::npos) found.push_back(line);
    }
    return found;
}

std::vector<fs::path> SetAside(const fs::path& dataDir) {
    std::vector<fs::path> kept;
    std::error_code ec;
    // With the error code, a folder that does not exist gives an empty result instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(dataDir, ec)) {
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            kept.push_back(e.path());
    }
    return kept;
}

void HarnessTest::SetUp() {
    // The process id keeps the runs of other checkouts on this machine apart.
    dir_ = fs::temp_directory_path() /
           ("lanesplit-reliability-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // An earlier process may have had the same id and left its folder after a failure, so the test
    // starts by clearing it.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

void HarnessTest::TearDown() {
    std::error_code ec;
    // Errors in the removal are dropped, so a leftover folder cannot fail a test that passed.
    if (!HasFailure()) fs::remove_all(dir_, ec);
}

fs::path HarnessTest::Script(const std::string& name, const std::string& text) const {
    const fs::path path = dir_ / name;
    // The temporary stream closes at the end of the statement, so the script is fully written
    // before its path is handed out.
    std::ofstream(path) << text;
    return path;
}

std::vector<std::string> HarnessTest::Game(const fs::path& data, const fs::path& journal) const {
    std::vector<std::string> argv = {LANESPLIT_EXECUTABLE, "--headless",
                                     "--data-dir",         data.string(),
                                     "--config-dir",       (dir_ / "config").string()};
    if (!journal.empty()) {
        argv.push_back("--store-journal");
        argv.push_back(journal.string());
    }
    return argv;
}

int HarnessTest::Play(const fs::path& data, const std::vector<std::string>& args,
                      const fs::path& journal, const fs::path& output) const {
    std::vector<std::string> argv = Game(data, journal);
    argv.insert(argv.end(), args.begin(), args.end());
    engine::testing::Spawned game;
    // A launch that cannot start gives the same -1 as one that does not end in time; callers
    // cannot tell them apart.
    if (!game.Start(argv, output)) return -1;
    return game.Wait(120.0).value_or(-1);
}

}  // namespace reliability
