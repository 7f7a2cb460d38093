// DesktopOptionsHandler: the display and accessibility sections of the options
// — full screen, vsync, resolution scale, the ghost of the best run and smooth edges; camera
// roll, field of view and HUD text size. Each change takes effect at once (through Screen, the
// game's settings and the camera) and is saved in the desktop settings. When its section is shown
// it reads the settings back into its buttons and sliders (F11 may have changed full screen
// meanwhile). OptionsSections builds it for the pause menu's options, and for any other settings
// panel that includes the sections.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class DesktopOptionsHandler : public engine::Behaviour {
public:
    engine::Ref<engine::Text> fullscreenLabel;
    engine::Ref<engine::Text> vsyncLabel;
    engine::Ref<engine::Slider> resolutionSlider;
    engine::Ref<engine::Text> resolutionValue;
    engine::Ref<engine::Text> ghostLabel;
    engine::Ref<engine::Text> smoothEdgesLabel;
    engine::Ref<engine::Text> cameraRollLabel;
    engine::Ref<engine::Slider> fieldOfViewSlider;
    engine::Ref<engine::Text> fieldOfViewValue;
    engine::Ref<engine::Slider> hudTextSlider;
    engine::Ref<engine::Text> hudTextValue;

    void ToggleFullscreen();
    void ToggleVsync();
    void SetResolutionScale(float scale);
    /// The ghost of the best run rides along or not, from the run being ridden on.
    void ToggleGhost();
    void ToggleSmoothEdges();
    void ToggleCameraRoll();
    /// Horizontal degrees at 16:9.
    void SetFieldOfView(float degrees);
    void SetHudTextScale(float scale);
    /// Shows the settings in the widgets.
    void Refresh();
    /// "ON" or "OFF", as the toggles read.
    static std::string OnOff(bool on);

    void OnEnable() override;
};

}  // namespace game
