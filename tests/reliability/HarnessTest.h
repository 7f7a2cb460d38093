// HarnessTest: the fixture of the reliability harnesses, which run the game
// itself: a folder of the test's own under /tmp (kept when the test fails, to
// look at), scripts written into it, the game launched on a data dir there
// with its store journal, and the readings every harness makes of a launch's
// output and data dir.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

/// An integer from the environment, or `fallback` when it is not set.
int EnvInt(const char* name, int fallback);
std::string ReadText(const std::filesystem::path& file);
/// Lines of a launch's output that tell of a store fault or a sanitizer report.
std::vector<std::string> Alarming(const std::string& output);
/// The lines of a launch's output that come from the preference store.
std::vector<std::string> StoreLines(const std::string& output);
/// Store files set aside as unusable in `dataDir`.
std::vector<std::filesystem::path> SetAside(const std::filesystem::path& dataDir);

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes a script into the test's folder.
    std::filesystem::path Script(const std::string& name, const std::string& text) const;
    /// The start of the game's command line: headless, on `data`, its config in the
    /// test's folder, its store journal (when given) to `journal`.
    std::vector<std::string> Game(const std::filesystem::path& data,
                                  const std::filesystem::path& journal = {}) const;
    /// Game(data, journal) + `args`, waited for up to two minutes; its exit code, or -1
    /// when it did not end (it is killed then).
    int Play(const std::filesystem::path& data, const std::vector<std::string>& args,
             const std::filesystem::path& journal, const std::filesystem::path& output) const;

    std::filesystem::path dir_;
};

}  // namespace reliability
