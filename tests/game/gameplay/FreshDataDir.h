// FreshDataDir: an empty data dir of the running test's own under the system's
// temporary folder, so that stored preferences never leak from one test into the
// next. The ride, tutorial and ride-scene tests use it.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace game {

inline std::filesystem::path FreshDataDir(const std::string& prefix) {
    const auto dir = std::filesystem::temp_directory_path() /
                     (prefix + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace game
