/*
 * Applies each display or accessibility change and keeps it in the desktop settings. The setters
 * share one path: fetch the current settings or do nothing, change the value, pass it on to the
 * part of the game that uses it where there is one here, save, then Refresh so that the widgets
 * show what was really stored. Refresh itself only reads the settings.
 */
#include "game/menus/DesktopOptionsHandler.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/gameplay/GhostRider.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/state/DesktopSettings.h"

namespace game {
namespace {

// Rounds to the nearest whole percent: 0.846 gives 85%, where the cast alone would cut it to 84%.
std::string Percent(float share) {
    return std::to_string(static_cast<int>(std::lround(share * 100.0f))) + "%";
}

void Save(DesktopSettings& s) {
    s.Save();
}

}  // namespace

std::string DesktopOptionsHandler::OnOff(bool on) {
    return on ? "ON" : "OFF";
}

void DesktopOptionsHandler::OnEnable() {
    Refresh();
}

void DesktopOptionsHandler::ToggleFullscreen() {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    // Flips what the screen is doing now rather than the stored value, which may be out of date.
    s->fullscreen = !engine::Screen::fullScreen();
    engine::Screen::SetFullScreen(s->fullscreen);
    Save(*s);
    Refresh();
}

void DesktopOptionsHandler::ToggleVsync() {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    s->vsync = !engine::Screen::vSync();
    engine::Screen::SetVSync(s->vsync);
    Save(*s);
    Refresh();
}

void DesktopOptionsHandler::SetResolutionScale(float scale) {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    engine::Screen::SetRenderScale(scale);
    // Stores the scale the screen reports back, not the one asked for, so the saved figure and the
    // label match what is in effect.
    s->resolutionScale = engine::Screen::renderScale();
    Save(*s);
    Refresh();
}

void DesktopOptionsHandler::ToggleGhost() {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    s->showGhost = !s->showGhost;
    // With no current ghost only the setting changes.
    if (GhostRider* ghost = GhostRider::Current()) ghost->SetShown(s->showGhost);
    Save(*s);
    Refresh();
}

void DesktopOptionsHandler::ToggleSmoothEdges() {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    s->smoothEdges = !s->smoothEdges;
    engine::QualitySettings::SetSmoothEdges(s->smoothEdges);
    Save(*s);
    Refresh();
}

void DesktopOptionsHandler::ToggleCameraRoll() {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    s->tiltCamera = !s->tiltCamera;
    // The camera reads the game-wide setting every frame.
    if (GameData* data = GameData::Current()) data->settings.tiltCamera = s->tiltCamera;
    Save(*s);
    Refresh();
}

// The setting holds horizontal degrees, while the camera's fpsFOV gets them converted to vertical.
void DesktopOptionsHandler::SetFieldOfView(float degrees) {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    // Clamped first, then rounded to whole degrees, so 89.6 within the limits becomes 90.
    s->fieldOfView = std::round(std::fmin(std::fmax(degrees, DesktopSettings::kMinFieldOfView),
                                          DesktopSettings::kMaxFieldOfView));
    // The camera eases to its new target, as it does whenever its field changes.
    if (VX_CarCamera_Handler* camera = VX_CarCamera_Handler::instance.get())
        camera->fpsFOV = DesktopSettings::VerticalFromHorizontal(s->fieldOfView);
    Save(*s);
    Refresh();
}

// Only stores the clamped size; no HUD text is touched here.
void DesktopOptionsHandler::SetHudTextScale(float scale) {
    DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    s->hudTextScale = std::fmin(std::fmax(scale, DesktopSettings::kMinHudTextScale),
                                DesktopSettings::kMaxHudTextScale);
    Save(*s);
    Refresh();
}

void DesktopOptionsHandler::Refresh() {
    const DesktopSettings* s = DesktopSettings::Current();
    if (!s) return;
    // Full screen and vsync are read from the screen, the other rows from the settings.
    if (engine::Text* t = fullscreenLabel.get()) t->SetText(OnOff(engine::Screen::fullScreen()));
    if (engine::Text* t = vsyncLabel.get()) t->SetText(OnOff(engine::Screen::vSync()));
    // Sliders are set without notifying, since a notification could run the setter again, which
    // saves and calls Refresh in turn.
    if (engine::Slider* sl = resolutionSlider.get()) sl->SetValueWithoutNotify(s->resolutionScale);
    if (engine::Text* t = resolutionValue.get()) t->SetText(Percent(s->resolutionScale));
    if (engine::Text* t = ghostLabel.get()) t->SetText(OnOff(s->showGhost));
    if (engine::Text* t = smoothEdgesLabel.get()) t->SetText(OnOff(s->smoothEdges));
    if (engine::Text* t = cameraRollLabel.get()) t->SetText(OnOff(s->tiltCamera));
    if (engine::Slider* sl = fieldOfViewSlider.get()) sl->SetValueWithoutNotify(s->fieldOfView);
    if (engine::Text* t = fieldOfViewValue.get())
        t->SetText(std::to_string(static_cast<int>(std::lround(s->fieldOfView))) + "\u00B0");
    if (engine::Slider* sl = hudTextSlider.get()) sl->SetValueWithoutNotify(s->hudTextScale);
    if (engine::Text* t = hudTextValue.get()) t->SetText(Percent(s->hudTextScale));
}

}  // namespace game
