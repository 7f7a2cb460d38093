// Script: the timed actions of a `--script FILE`, parsed and checked before the
// run starts. Each line is one action, optionally timed:
//
//   # a comment
//   at 4.5 key-down UpArrow         at 4.5 s of real time since the start
//   after 2 key-up UpArrow          2 s after the previous action
//   click Canvas/Pause/PauseButton  right after the previous action
//   pointer-down Canvas/Controls/Left
//   pointer-up Canvas/Controls/Left
//   tilt -0.4                       accelerometer x (optionally y and z)
//   wait-until active Canvas/Results [timeout 90]
//   wait-until scene 2
//   wait-until text Overlay/Coins 0  an active text reads so (its line breaks as spaces)
//   wait-until timescale 1          the game's time scale is 1
//   advance-clock 86400             move the wall clock a day on (negative: back)
//   network offline                 lose the connection (network online: back)
//   ads-fill 0                      adverts fill no load from now on (0 to 1)
//   ads-latency 6                   an advert load takes 6 s from now on
//   quit
//
// Unknown actions, unknown keys and malformed lines stop the program with the
// file, the line and the reason. The player (ScriptPlayer) performs them.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace app {

struct ScriptCondition {
    enum class Kind { Active, Inactive, Scene, Text, TimeScale };
    Kind kind = Kind::Active;
    std::string path;
    /// Text: the words the object's text reads, one space between them.
    std::string text;
    int scene = 0;
    double timeScale = 1.0;
    std::string Describe() const;
};

struct ScriptAction {
    enum class Timing { Next, At, After };
    enum class Kind {
        Click,
        KeyDown,
        KeyUp,
        PointerDown,
        PointerUp,
        Tilt,
        WaitUntil,
        AdvanceClock,
        Network,
        AdsFill,
        AdsLatency,
        Quit
    };
    Timing timing = Timing::Next;
    double seconds = 0.0;  // of the timing
    Kind kind = Kind::Quit;
    std::string target;  // object path or key name
    float tilt[3] = {0.0f, 0.0f, 0.0f};
    double clockSeconds = 0.0;  // advance-clock
    bool online = true;         // network
    double value = 0.0;         // ads-fill, ads-latency
    ScriptCondition condition;
    double timeout = 60.0;  // seconds of real time a wait-until may take
    int line = 0;
    std::string text;  // the line as written, for messages
};

class Script {
public:
    /// Tells whether a key name is known (the input module's key names).
    using KeyValidator = std::function<bool(std::string_view)>;

    static std::variant<Script, std::string> Load(const std::filesystem::path& file,
                                                  const KeyValidator& knownKey);
    static std::variant<Script, std::string> Parse(std::string_view text,
                                                   const std::string& fileName,
                                                   const KeyValidator& knownKey);

    const std::vector<ScriptAction>& actions() const { return actions_; }
    const std::string& fileName() const { return fileName_; }

private:
    std::vector<ScriptAction> actions_;
    std::string fileName_;
};

}  // namespace app
