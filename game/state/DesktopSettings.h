// DesktopSettings: the player's desktop settings, kept between launches in
// settings.json of the config dir ($XDG_CONFIG_HOME/lanesplit or --config-dir):
// the graphics level, the window's size, place, full screen and vsync, the
// resolution scale, the accessibility options (camera roll, field of view,
// HUD text size) and whether the ghost of the best run rides along. A player may edit the file by
// hand; a malformed one stops the launch with the file, the place and what is wrong, before
// anything is written. GameHost loads it (while it lives it is Current()); the options panels
// change it and save it at once, the app saves the window's state at the end of a windowed run. The
// sound volumes stay in the preference store.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

class DesktopSettings {
public:
    /// Becomes Current() while none is.
    DesktopSettings();
    ~DesktopSettings();
    DesktopSettings(const DesktopSettings&) = delete;
    DesktopSettings& operator=(const DesktopSettings&) = delete;

    static DesktopSettings* Current();

    static constexpr const char* kFile = "settings.json";
    static constexpr float kMinFieldOfView = 60.0f;
    static constexpr float kMaxFieldOfView = 120.0f;
    static constexpr float kMinResolutionScale = 0.5f;
    static constexpr float kMinHudTextScale = 0.75f;
    static constexpr float kMaxHudTextScale = 1.5f;

    /// 0 Low, 1 Medium, 2 High.
    int graphicsLevel = 2;
    int windowWidth = 1280;
    int windowHeight = 720;
    /// The window's top-left corner on the desktop; none: centred.
    std::optional<int> windowX;
    std::optional<int> windowY;
    bool fullscreen = false;
    bool vsync = true;
    /// The share of the window's pixels the road is drawn at (0.5 to 1); the HUD is
    /// always drawn at the full size.
    float resolutionScale = 1.0f;
    /// The camera rolls and turns with the bike's sideways speed.
    bool tiltCamera = true;
    /// Horizontal degrees at a 16:9 window.
    float fieldOfView = 97.1f;  // what the camera's 65 degrees upright give at 16:9
    float hudTextScale = 1.0f;
    /// The ghost of the best run of the level rides along in a run.
    bool showGhost = true;
    /// The filter that smooths the stair-steps of edges, at every graphics level. Off
    /// by default: on a software GPU it costs a pass over every pixel.
    bool smoothEdges = false;

    /// Reads `configDir`/settings.json over the values already set (the caller puts the
    /// game's defaults in first); a missing file leaves them. False with
    /// "<file>: <place>: <problem>" in `error` when the file is malformed. Remembers the
    /// dir for Save; an empty dir reads and saves nothing.
    bool Load(const std::filesystem::path& configDir, std::string& error);
    /// Writes every setting to settings.json (a temporary file renamed over the old
    /// one, so a crash never leaves half a file). False, logged, when it cannot.
    bool Save() const;
    const std::filesystem::path& configDir() const { return configDir_; }

    /// The vertical field of view that gives `horizontal` degrees at 16:9, and back.
    static float VerticalFromHorizontal(float horizontal);
    static float HorizontalFromVertical(float vertical);

private:
    std::filesystem::path configDir_;
    static DesktopSettings* current_;
};

}  // namespace game
