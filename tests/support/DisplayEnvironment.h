// DisplayEnvironment: the test environment of a windowed test program. It
// starts a private Xvfb (VirtualDisplay) before the first test and stops it
// after the last; a test that needs the display opens with
// LANESPLIT_REQUIRE_DISPLAY() and is skipped, with the reason, when there is
// none. The engine's windowed tests and the gameplay scene's looks test
// register it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/VirtualDisplay.h"

namespace engine::testing {

class DisplayEnvironment final : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

    /// Why there is no display; empty while there is one.
    static const std::string& error() { return error_; }

private:
    VirtualDisplay display_;
    static inline std::string error_ = "the virtual display was not started";
};

}  // namespace engine::testing

#define LANESPLIT_REQUIRE_DISPLAY()                              \
    if (!::engine::testing::DisplayEnvironment::error().empty()) \
    GTEST_SKIP() << ::engine::testing::DisplayEnvironment::error()
