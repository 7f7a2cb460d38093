// The lanesplit executable in windows on the test's own Xvfb: runs of a set
// length end whoever has the focus, a screenshot that cannot be written fails
// the launch and leaves nothing behind, and the sanitizer build plays in a
// window without a leak report from the display stack.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/app/Screenshot.h"
#include "tests/support/DisplayEnvironment.h"
#include "tests/support/Launch.h"
#include "tests/support/Picture.h"
#include "tests/support/Spawned.h"

// Last: the X headers' macros (None, Status, True) would reach into the ones above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

namespace fs = std::filesystem;

const auto* const kDisplay =
    ::testing::AddGlobalTestEnvironment(new engine::testing::DisplayEnvironment);

using Result = engine::testing::LaunchResult;
using engine::testing::Finish;

/// Starts the game with `args` (ended after two minutes at the latest), after
/// `prefix` (a command that changes its environment); Finish() waits for it.
FILE* Start(const std::string& args, const std::string& prefix = "") {
    return engine::testing::Start(prefix + "timeout 120 " + std::string(LANESPLIT_EXECUTABLE) +
                                  " " + args);
}

class WindowedLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lanesplit-windowed-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    /// A windowed ride of the gameplay scene on data dir `data` (its settings beside it, not
    /// the player's), past the first-run panels.
    std::string Ride(const char* data) const {
        return "--scene 3 --width 640 --height 360 --data-dir " + (dir_ / data).string() +
               " --config-dir " + (dir_ / (std::string(data) + "-config")).string() +
               " --pref TutorialPlayed=int:1 --pref ControllerChooiceGiven=int:1";
    }
    fs::path dir_;
};

TEST_F(WindowedLaunch, RunsOfASetLengthEndWhileAnotherWindowHasTheFocus) {
    LANESPLIT_REQUIRE_DISPLAY();
    // Without a window manager each new window takes the focus for good.
    FILE* first = Start(Ride("a") + " --frames 90");
    usleep(1500 * 1000);
    FILE* second = Start(Ride("b") + " --seconds 1");
    const Result a = Finish(first);
    const Result b = Finish(second);
    EXPECT_EQ(a.code, 0) << a.out;
    EXPECT_NE(a.out.find("frames 90,"), std::string::npos) << a.out;
    EXPECT_EQ(b.code, 0) << b.out;
}

TEST_F(WindowedLaunch, AScreenshotThatCannotBeWrittenFailsTheLaunchAndLeavesNothing) {
    LANESPLIT_REQUIRE_DISPLAY();
    const fs::path missing = dir_ / "missing" / "shot.png";
    const Result failed = Finish(Start(Ride("a") + " --frames 3 --screenshot " + missing.string()));
    EXPECT_EQ(failed.code, 1) << failed.out;
    EXPECT_NE(failed.out.find("Cannot write the screenshot " + missing.string()), std::string::npos)
        << failed.out;
    EXPECT_FALSE(fs::exists(dir_ / "missing"));  // no folder is made for it

    const fs::path shot = dir_ / "shot.png";
    const Result written = Finish(Start(Ride("a") + " --frames 3 --screenshot " + shot.string()));
    EXPECT_EQ(written.code, 0) << written.out;
    EXPECT_GT(fs::file_size(shot), 1000u);
    for (const auto& e : fs::directory_iterator(dir_))
        EXPECT_EQ(e.path().string().find(".part-"), std::string::npos) << e.path();
}

TEST_F(WindowedLaunch, APictureThatDoesNotFitOnTheDiskIsNotWrittenAtAll) {
    // A small disk of its own (tests run as root); skipped where mounting is not permitted.
    const fs::path disk = dir_ / "disk";
    fs::create_directories(disk);
    if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small disk is not permitted here";
    // Noise does not compress: far more than the disk holds.
    std::vector<uint8_t> rgba(256 * 256 * 4);
    uint32_t x = 12345;
    for (uint8_t& b : rgba) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 24);
    }
    EXPECT_FALSE(engine::Screenshot::WritePng(disk / "shot.png", rgba, 256, 256));
    EXPECT_TRUE(fs::is_empty(disk));
    EXPECT_TRUE(
        engine::Screenshot::WritePng(disk / "small.png", std::vector<uint8_t>(16 * 4), 4, 4));
    EXPECT_TRUE(fs::exists(disk / "small.png"));
    umount2(disk.c_str(), MNT_DETACH);
}

// A replay plays in a window as it plays headless: each frame is given its recorded time.
TEST_F(WindowedLaunch, AReplayPlaysInAWindowToTheStateItReachesHeadless) {
    LANESPLIT_REQUIRE_DISPLAY();
    const Result ride = Finish(Start(Ride("a") + " --autopilot --headless --seed 1"));
    ASSERT_EQ(ride.code, 0) << ride.out;
    const std::string replay = "--replay " +
                               (dir_ / "a" / "replays" / "OneWay-1.lsreplay").string() +
                               " --config-dir " + (dir_ / "a-config").string();
    // Five seconds of the run: the countdown and the autopilot's first seconds of riding.
    const Result windowed = Finish(Start(replay + " --frames 300"));
    const Result headless = Finish(Start(replay + " --frames 300 --headless"));
    ASSERT_EQ(windowed.code, 0) << windowed.out;
    ASSERT_EQ(headless.code, 0) << headless.out;
    const auto state = [](const std::string& out) {
        const size_t at = out.find(" state ");
        return at == std::string::npos ? std::string() : out.substr(at + 7, 16);
    };
    ASSERT_NE(state(headless.out), "") << headless.out;
    EXPECT_EQ(state(windowed.out), state(headless.out)) << windowed.out << headless.out;
}

TEST_F(WindowedLaunch, TheSanitizerBuildPlaysInAWindowWithoutALeakReport) {
    LANESPLIT_REQUIRE_DISPLAY();
    // Without the leak list this test program is given: the game brings its own.
    const Result r = Finish(Start("--frames 5 " + Ride("a"), "env -u LSAN_OPTIONS "));
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(r.out.find("LeakSanitizer"), std::string::npos) << r.out;
}

// The first window on the display that is shown, or None.
Window ShownWindow(Display* x, Window under) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(x, under, &root, &parent, &children, &count)) return None;
    Window found = None;
    for (unsigned int i = 0; i < count && found == None; ++i) {
        XWindowAttributes a;
        if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable) {
            found = children[i];
        }
    }
    if (children) XFree(children);
    return found;
}

// F12 pressed on the display, as on a keyboard, puts a picture in the player's
// pictures folder, and the game says where.
TEST_F(WindowedLaunch, F12OnTheDisplayPutsAPictureInThePlayersPicturesFolder) {
    LANESPLIT_REQUIRE_DISPLAY();
    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    // A window that goes while it is asked about is no error of the test (Xlib's own
    // handler would end the program).
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    const fs::path home = dir_ / "home";
    const fs::path pictures = home / "Bilder" / "lanesplit";
    fs::create_directories(home / "Bilder");
    fs::create_directories(home / ".config");
    std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const fs::path data = dir_ / "data";
    const fs::path log = dir_ / "out.txt";
    engine::testing::Spawned game;
    ASSERT_TRUE(game.Start({"env",
                            "HOME=" + home.string(),
                            "XDG_CONFIG_HOME=",
                            LANESPLIT_EXECUTABLE,
                            "--scene",
                            "3",
                            "--width",
                            "640",
                            "--height",
                            "360",
                            "--seconds",
                            "100",
                            "--data-dir",
                            data.string(),
                            "--config-dir",
                            (dir_ / "config").string(),
                            "--pref",
                            "TutorialPlayed=int:1",
                            "--pref",
                            "ControllerChooiceGiven=int:1"},
                           log));
    // Once its window shows, F12 is pressed on it as on a keyboard until a picture is there.
    const KeyCode f12 = XKeysymToKeycode(x, XK_F12);
    bool taken = false;
    for (int tries = 0; tries < 180 && !taken && !game.Poll(); ++tries) {
        usleep(500 * 1000);
        const Window window = ShownWindow(x, DefaultRootWindow(x));
        if (window == None) continue;
        XSetInputFocus(x, window, RevertToParent, CurrentTime);
        XTestFakeKeyEvent(x, f12, True, CurrentTime);
        XTestFakeKeyEvent(x, f12, False, CurrentTime);
        XSync(x, False);
        std::error_code ec;
        taken = fs::is_directory(pictures, ec) && !fs::is_empty(pictures, ec);
    }
    XCloseDisplay(x);
    // A window closed by the desktop: the game ends as it ends at the window's close.
    if (!game.Poll()) kill(game.pid(), SIGTERM);
    const auto code = game.Wait(60);
    std::stringstream out;
    out << std::ifstream(log).rdbuf();
    ASSERT_TRUE(taken) << out.str();
    EXPECT_EQ(code, 0) << out.str();

    // The game says where it put the picture, and it is there: a picture of the window.
    const std::string said = "Screenshot written to ";
    const std::string text = out.str();
    const size_t at = text.find(said);
    ASSERT_NE(at, std::string::npos) << text;
    const size_t end = text.find('\n', at);
    const fs::path file = text.substr(at + said.size(), end - at - said.size());
    EXPECT_EQ(file.parent_path(), pictures);
    const engine::testing::Picture shot = engine::testing::Picture::LoadPng(file);
    EXPECT_EQ(shot.width, 640);
    EXPECT_EQ(shot.height, 360);
    // Nothing of it in the data dir, where pictures went before.
    for (const auto& e : fs::recursive_directory_iterator(data))
        EXPECT_NE(e.path().extension(), ".png") << e.path();
}

}  // namespace
