// The lanesplit executable as a desktop player meets it: installed under a
// prefix and run with the source tree out of sight, its desktop entry and
// metainfo checked by the desktop's own validators, the version and a short
// headless run, and a launch without a usable font stopped with a clear error.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/DisplayEnvironment.h"
#include "tests/support/Launch.h"
#include "tests/support/Picture.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::Launch;

const auto* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new engine::testing::DisplayEnvironment);

bool HaveCommand(const std::string& name) {
    return Launch("command -v " + name).code == 0;
}

class DesktopLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               // The process id keeps the runs of other checkouts on this machine apart.
               (std::string("lanesplit-desktop-") + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    /// Data and config dirs of the test's own.
    std::string Dirs() const {
        return " --data-dir " + (dir_ / "data").string() + " --config-dir " +
               (dir_ / "config").string();
    }
    fs::path dir_;
};

TEST_F(DesktopLaunch, TheInstalledTreeRunsWithTheSourcesOutOfSight) {
    const fs::path prefix = dir_ / "prefix";
    const auto install = Launch(std::string(CMAKE_COMMAND) + " --install " + LANESPLIT_BUILD_DIR +
                                " --prefix " + prefix.string());
    ASSERT_EQ(install.code, 0) << install.out;
    for (const char* file :
         {"bin/lanesplit", "share/lanesplit/settings.json", "share/lanesplit/fonts/DejaVuSans.ttf",
          "share/lanesplit/fonts/LICENSE", "share/applications/org.lanesplit.Lanesplit.desktop",
          "share/metainfo/org.lanesplit.Lanesplit.metainfo.xml",
          "share/icons/hicolor/256x256/apps/org.lanesplit.Lanesplit.png",
          "share/doc/Lanesplit/LICENSE"}) {
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    }

    // The sources (and the build tree inside them) are covered by an empty folder in
    // a namespace of the test's own, so only the installed files can be found.
    const std::string run =
        (prefix / "bin" / "lanesplit").string() + " --headless --seconds 3 --scene 3" + Dirs();
    std::string command = run;
    const bool hidden = Launch("unshare -rm true").code == 0;
    if (hidden) {
        command = "unshare -rm sh -c 'mount -t tmpfs none " + std::string(LANESPLIT_SOURCE_DIR) +
                  " && exec " + run + "'";
    }
    const auto r = Launch(command);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("time 3.000 s"), std::string::npos) << r.out;
    if (!hidden)
        GTEST_SKIP() << "no mount namespace here: ran the installed tree beside the sources";

    // Without its data beside it the game says where it looked.
    fs::rename(prefix / "share" / "lanesplit", dir_ / "elsewhere");
    const auto lost = Launch((prefix / "bin" / "lanesplit").string() + " --headless" + Dirs());
    EXPECT_NE(lost.code, 0);
    EXPECT_NE(lost.out.find("no assets folder: looked for share/lanesplit in " +
                            (prefix / "bin").string()),
              std::string::npos)
        << lost.out;
    const auto named = Launch("LANESPLIT_ASSETS_DIR=" + (dir_ / "nowhere").string() + " " +
                              (prefix / "bin" / "lanesplit").string() + " --headless" + Dirs());
    EXPECT_NE(named.out.find("no assets folder at " + (dir_ / "nowhere").string()),
              std::string::npos)
        << named.out;
}

TEST_F(DesktopLaunch, TheDesktopEntryAndMetainfoPassTheirValidators) {
    const fs::path prefix = dir_ / "prefix";
    ASSERT_EQ(Launch(std::string(CMAKE_COMMAND) + " --install " + LANESPLIT_BUILD_DIR +
                     " --prefix " + prefix.string())
                  .code,
              0);
    bool checked = false;
    if (HaveCommand("desktop-file-validate")) {
        const auto r =
            Launch("desktop-file-validate " +
                   (prefix / "share/applications/org.lanesplit.Lanesplit.desktop").string());
        EXPECT_EQ(r.code, 0) << r.out;
        EXPECT_EQ(r.out, "");
        checked = true;
    }
    if (HaveCommand("appstreamcli")) {
        const auto r =
            Launch("appstreamcli validate --no-net " +
                   (prefix / "share/metainfo/org.lanesplit.Lanesplit.metainfo.xml").string());
        EXPECT_EQ(r.code, 0) << r.out;
        checked = true;
    }
    if (!checked) GTEST_SKIP() << "neither desktop-file-validate nor appstreamcli is installed";
}

TEST_F(DesktopLaunch, VersionAndAShortHeadlessRunTakeTheEqualsForm) {
    const auto version = Launch(std::string(LANESPLIT_EXECUTABLE) + " --version");
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out.rfind("lanesplit ", 0), 0u) << version.out;
    const auto r = Launch(std::string(LANESPLIT_EXECUTABLE) +
                          " --headless --seconds=3 --fps=50 --scene=3" + Dirs());
    EXPECT_EQ(r.code, 0) << r.out;
    // 3 s at 50 frames a second: the summary counts the frames the run ran.
    EXPECT_NE(r.out.find("frames 150, time 3.000 s"), std::string::npos) << r.out;
}

TEST_F(DesktopLaunch, WithoutAUsableFontTheGameStopsAndSaysWhy) {
    LANESPLIT_REQUIRE_DISPLAY();
    fs::create_directories(dir_ / "fonts");
    std::ofstream(dir_ / "fonts" / "DejaVuSans.ttf") << "not a font";
    for (const char* fonts : {"fonts", "none"}) {
        SCOPED_TRACE(fonts);
        const auto r = Launch(std::string(LANESPLIT_EXECUTABLE) + " --frames 5 --font-dir " +
                              (dir_ / fonts).string() + Dirs());
        EXPECT_EQ(r.code, 2) << r.out;
        EXPECT_NE(r.out.find("lanesplit: no usable font for the game's text: "), std::string::npos)
            << r.out;
        EXPECT_NE(r.out.find((dir_ / fonts / "DejaVuSans.ttf").string()), std::string::npos)
            << r.out;
    }
    EXPECT_FALSE(fs::exists(dir_ / "data"));
}

TEST_F(DesktopLaunch, TheWindowOpensAsTheLastLaunchLeftIt) {
    LANESPLIT_REQUIRE_DISPLAY();
    // What the system's display stack keeps at exit has no name in a child's leak report
    // (the windowed tests in this process let it off by name); leaks are theirs to catch.
    const std::string game =
        "ASAN_OPTIONS=detect_leaks=0 " + std::string(LANESPLIT_EXECUTABLE) + " --scene 3" + Dirs();
    const auto first = Launch(game + " --frames 3 --width 900 --height 500");
    ASSERT_EQ(first.code, 0) << first.out;
    std::ifstream in(dir_ / "config" / "settings.json");
    const std::string settings((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(settings.find("\"window\": {\"width\": 900, \"height\": 500"), std::string::npos)
        << settings;

    // No size on the command line: the window takes the one the settings kept.
    const fs::path shot = dir_ / "second.png";
    const auto second = Launch(game + " --frames 3 --screenshot " + shot.string());
    ASSERT_EQ(second.code, 0) << second.out;
    const auto picture = engine::testing::Picture::LoadPng(shot);
    EXPECT_EQ(picture.width, 900);
    EXPECT_EQ(picture.height, 500);
}

}  // namespace
