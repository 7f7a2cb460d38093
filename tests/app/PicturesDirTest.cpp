// Where F12 pictures go: the pictures folder the player's user-dirs.dirs names,
// read as the file is written (never run), and ~/Pictures when it names none or
// one that is gone or cannot be written to; nowhere (the data dir) when neither
// can take a picture.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/PicturesDir.h"
#include "tests/support/SmallDisk.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// NamedIn works on text alone, without touching the disk, so the folders in the table need not
// exist.
TEST(PicturesDirTest, ReadsTheFoldersLineAsTheDesktopWritesIt) {
    const std::string home = "/home/rider";
    struct Case {
        const char* text;
        std::string named;
    };
    // An empty result means that no line names a usable folder. The last of two assignments wins,
    // and a backslash makes a quote or dollar literal. $HOMEWORK is refused because $HOME must be
    // the whole name, and a value that is unquoted, unclosed or relative is refused too.
    const Case cases[] = {
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", home + "/Bilder"},
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR=\"/media/shots\"\n",
         "/media/shots"},
        {"XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n", home + "/New"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\$hots\"\n", home + "/My \"Best\" $hots"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", home},
        {"#XDG_PICTURES_DIR=\"$HOME/Commented\"\n", ""},
        {"XDG_PICTURES_DIR=$HOME/Unquoted\n", ""},
        {"XDG_PICTURES_DIR=\"relative/path\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOMEWORK/x\"\n", ""},
        {"XDG_PICTURES_DIR=\"$HOME/Unclosed\n", ""},
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)\"\n", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(PicturesDir::NamedIn(c.text, home), c.named);
    }
    // Without a home folder there is nothing to put in place of $HOME, so a line that is good
    // otherwise names nothing.
    EXPECT_EQ(PicturesDir::NamedIn("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", ""), "");
}

// A home folder in a temporary tree of its own. The members are public because the case table's
// functions reach them through a PicturesDirChoice&, which a test's derived class could not do
// with protected ones.
class PicturesDirChoice : public ::testing::Test {
public:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("lanesplit-pictures-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        home_ = dir_ / "home";
        fs::create_directories(home_ / ".config");
    }
    void TearDown() override {
        // The disk has to go before the tree is removed, as a folder that is still mounted, and
        // read-only at that, cannot be deleted.
        disk_.reset();
        fs::remove_all(dir_);
    }
    // Writes the value between the quotes as it stands, without escaping, so $HOME stays for the
    // code under test to expand.
    void UserDirs(const fs::path& config, const std::string& pictures) {
        fs::create_directories(config);
        std::ofstream(config / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << pictures << "\"\n";
    }
    /// A read-only disk of its own at `at`; false when mounting is not permitted here.
    bool ReadOnlyDisk(const fs::path& at) {
        // The new disk is built before the assignment destroys the old one, so a test that needs a
        // second disk resets disk_ first.
        disk_ = std::make_unique<engine::testing::SmallDisk>(at);
        return disk_->mounted() && disk_->SetReadOnly(true);
    }
    fs::path dir_, home_;
    std::unique_ptr<engine::testing::SmallDisk> disk_;
};

TEST_F(PicturesDirChoice, TakesTheNamedFolderWhenItCanTakeAPictureAndPicturesOtherwise) {
    const fs::path fallback = home_ / "Pictures" / "lanesplit";
    const fs::path own = dir_ / "xdg-config";
    struct Case {
        const char* what;
        // A plain function pointer: the lambdas capture nothing and get the fixture as t.
        void (*prepare)(PicturesDirChoice& t);
        // Stands for XDG_CONFIG_HOME; when it is empty or relative, user-dirs.dirs is looked for
        // in ~/.config.
        std::string configHome;
        fs::path expected;
    };
    const Case cases[] = {
        {"named under $HOME",
         [](PicturesDirChoice& t) {
             fs::create_directories(t.home_ / "Bilder");
             t.UserDirs(t.home_ / ".config", "$HOME/Bilder");
         },
         "", home_ / "Bilder" / "lanesplit"},
        {"named by an absolute path, in XDG_CONFIG_HOME",
         [](PicturesDirChoice& t) {
             fs::create_directories(t.dir_ / "shots");
             t.UserDirs(t.dir_ / "xdg-config", (t.dir_ / "shots").string());
         },
         own.string(), dir_ / "shots" / "lanesplit"},
        {"a relative XDG_CONFIG_HOME is not used",
         [](PicturesDirChoice& t) {
             fs::create_directories(t.home_ / "Bilder");
             t.UserDirs(t.home_ / ".config", "$HOME/Bilder");
         },
         "relative/config", home_ / "Bilder" / "lanesplit"},
        {"no user-dirs.dirs", [](PicturesDirChoice&) {}, "", fallback},
        {"the home folder itself",
         [](PicturesDirChoice& t) { t.UserDirs(t.home_ / ".config", "$HOME/"); }, "", fallback},
        {"a named folder that is gone",
         [](PicturesDirChoice& t) { t.UserDirs(t.home_ / ".config", "$HOME/Removed"); }, "",
         fallback},
        {"a file where the folder should be",
         [](PicturesDirChoice& t) {
             std::ofstream(t.home_ / "Bilder") << "not a folder";
             t.UserDirs(t.home_ / ".config", "$HOME/Bilder");
         },
         "", fallback},
        {"a file where lanesplit/ should be",
         [](PicturesDirChoice& t) {
             fs::create_directories(t.home_ / "Bilder");
             // The named folder itself is fine here, but the file blocks the lanesplit folder
             // inside it, so the choice must look one level deeper.
             std::ofstream(t.home_ / "Bilder" / "lanesplit") << "not a folder";
             t.UserDirs(t.home_ / ".config", "$HOME/Bilder");
         },
         "", fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty home. Otherwise the Bilder folder of the first case
        // would still be there when a later one wants a file of that name.
        fs::remove_all(dir_);
        fs::create_directories(home_ / ".config");
        c.prepare(*this);
        // Home and config folder are passed in as arguments, so the test need not change the
        // environment of the process.
        EXPECT_EQ(PicturesDir::Screenshots(home_.string(), c.configHome), c.expected);
        // Choosing makes nothing: the folder is made with the first picture.
        EXPECT_FALSE(fs::exists(fallback));
        EXPECT_FALSE(fs::exists(home_ / "Removed"));
    }
}

TEST_F(PicturesDirChoice, PassesOverFoldersThatCannotBeWrittenTo) {
    // The named folder on a read-only disk: ~/Pictures takes the pictures.
    if (!ReadOnlyDisk(home_ / "Bilder")) GTEST_SKIP() << "mounting a disk is not permitted here";
    UserDirs(home_ / ".config", "$HOME/Bilder");
    EXPECT_EQ(PicturesDir::Screenshots(home_.string(), ""), home_ / "Pictures" / "lanesplit");

    // A home folder that takes nothing either: the data dir keeps them.
    disk_.reset();
    fs::remove_all(home_);
    // An assertion rather than a skip, because the first mount has already shown that mounting is
    // permitted.
    ASSERT_TRUE(ReadOnlyDisk(home_));
    // The empty path is the answer for "nowhere"; it is also the answer below, where there is no
    // home folder at all.
    EXPECT_EQ(PicturesDir::Screenshots(home_.string(), ""), fs::path());
    EXPECT_EQ(PicturesDir::Screenshots("", ""), fs::path());
}

}  // namespace
}  // namespace app
