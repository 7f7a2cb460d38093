// ReplayFile: a recorded run as the game keeps it in the data dir's replays/
// and a player shares it — the version of the game that rode it, the run's
// seed, choices and stored settings, every frame's time, the input each frame
// applied, the clicks the drivers made, the screen's size, the bike's place
// every sample and the ghost it raced. The run's recording fills one; the
// replay, the ghost and the balance simulator read them.
//
// The bytes are little-endian: "LSREPLAY", the format number, then sections of
// counted records, then an FNV-1a check of everything before it. Decoding
// never reads past the data, never trusts a count the remaining bytes cannot
// hold, and refuses a file cut short or changed. It has no engine
// dependencies, so the fuzz targets link it alone; the recorder writes the
// bytes with engine::AtomicFile, so no half-written replay is ever left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace game {

class ReplayFile {
public:
    /// The stored settings the run started with (see RunRecorder for which).
    struct Pref {
        enum class Kind : uint8_t { Int = 0, Float = 1, Text = 2 };
        std::string key;
        Kind kind = Kind::Int;
        int32_t intValue = 0;
        float floatValue = 0.0f;
        std::string textValue;
    };
    /// The keys an action of the game had ("pause", "throttle", ...), as key codes: a
    /// replay drives with the bindings its run had, whatever the viewer's own.
    struct Binding {
        std::string action;
        std::vector<int32_t> keys;
    };
    /// One input event a frame applied (the input system's kinds, codes and values).
    struct Input {
        uint32_t frame = 0;
        uint8_t kind = 0;
        int32_t code = 0;
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    /// A click a driver made on a button by its path: between frames or at the
    /// frame's start (a script, headless or in a window) or during the frame's
    /// updates (the autopilot).
    struct Click {
        enum class Phase : uint8_t { BeforeFrame = 0, FrameStart = 1, InUpdate = 2 };
        uint32_t frame = 0;
        Phase phase = Phase::BeforeFrame;
        std::string path;
    };
    /// The screen's size from this frame on.
    struct Screen {
        uint32_t frame = 0;
        int32_t width = 0;
        int32_t height = 0;
    };
    struct Position {
        float x = 0.0f, y = 0.0f, z = 0.0f;
    };
    /// The bike's places, one every `sampleSeconds` of the run's scaled time from its
    /// start.
    struct Track {
        /// The bike that rode it (its index in the bike list).
        int32_t bike = 0;
        float sampleSeconds = 0.1f;
        std::vector<Position> positions;
    };

    std::string version;
    uint64_t seed = 0;
    int32_t mode = 0;
    int32_t level = 1;
    int32_t bike = 0;
    /// The fixed step's phase when the run started (seconds already gathered).
    double fixedPhase = 0.0;
    /// The developer's keys were on (`--dev-keys`): C completed the level.
    bool devKeys = false;
    /// The ghost rode along when the run started (the desktop setting).
    bool ghostShown = true;

    // How the run ended.
    float score = 0.0f;
    /// Kilometres.
    float distance = 0.0f;
    int32_t nearMisses = 0;
    /// Scaled seconds from the go to the end.
    float rideSeconds = 0.0f;
    bool completed = false;

    std::vector<Pref> prefs;
    std::vector<Binding> bindings;
    /// What the input held when the run started (keys, buttons, pointers, the tilt),
    /// as the events that bring a fresh input to it; their frames are 0.
    std::vector<Input> held;
    /// Every frame's time, in frame order, exactly as it was given.
    std::vector<double> frameTimes;
    std::vector<Input> inputs;
    std::vector<Click> clicks;
    std::vector<Screen> screens;
    Track track;
    /// The ghost this run raced, empty when none.
    Track ghost;

    /// The file's bytes.
    std::vector<uint8_t> Encode() const;
    /// The replay, or why these bytes are not one.
    static std::variant<ReplayFile, std::string> Decode(std::span<const uint8_t> bytes);

    /// Reads and decodes a file (at most kMaxFileBytes); the error names the file.
    static std::variant<ReplayFile, std::string> Read(const std::filesystem::path& file);

    /// Larger files are refused unread.
    static constexpr uint64_t kMaxFileBytes = 64ull << 20;
};

}  // namespace game
