/*
 * Turns parameterless calls into fixed event names and passes them to VtAnalytics. Screen and exit
 * panel events go straight to Send, while level events first go through SendLevel, which builds
 * the level number into the name. That number is the copy taken in OnEnable, so enabling has to
 * come before the first level event.
 */
#include "game/analytics/VantryListener.h"

#include <string>

#include "game/analytics/VtAnalytics.h"
#include "game/state/PrefKeys.h"

namespace game {

// A stored level of 4 gives 5 here. If the stored value changes while the listener stays enabled,
// level events keep the old number until the next enable.
void VantryListener::OnEnable() {
    currentLevelIndex = PrefKeys::PD_CurrentLevel.Get() + 1;
}

// Drops the event until InitSuccessful is set, so names from this class do not wait in the
// VtAnalytics queue for initialisation.
void VantryListener::Send(std::string_view name) {
    VtAnalytics& analytics = VtAnalytics::Instance();
    if (analytics.InitSuccessful) analytics.LogEvent(name);
}

// With currentLevelIndex 5, "_Paused" becomes "_Level_5_Paused".
void VantryListener::SendLevel(std::string_view rest) const {
    std::string name = "_Level_" + std::to_string(currentLevelIndex);
    name.append(rest);
    Send(name);
}

void VantryListener::MenuScreenOpen() {
    Send("MainMenu_Screen_Opened");
}
void VantryListener::MenuScreenClose() {
    Send("MainMenu_Screen_Closed");
}
void VantryListener::BusSelectionScreenOpen() {
    Send("BusSelection_Screen_Opened");
}
void VantryListener::BusSelectionScreenClose() {
    Send("BusSelection_Screen_Closed");
}
void VantryListener::LevelSelectionScreenOpen() {
    Send("LevelSelection_Screen_Opened");
}
void VantryListener::LevelSelectionScreenClose() {
    Send("LevelSelection_Screen_Closed");
}
void VantryListener::ModeScreenOpen() {
    Send("Mode_Screen_Opened");
}
void VantryListener::ModeScreenClose() {
    Send("Mode_Screen_Closed");
}
void VantryListener::WeaterScreenOpen() {
    Send("Weater_Screen_Opened");
}
void VantryListener::WeatherScreenClose() {
    Send("Weater_Screen_Closed");
}
void VantryListener::Exit_Panel_Opened() {
    Send("_Exit_Panel_Opened");
}
void VantryListener::Exit_Panel_Closed() {
    Send("_Exit_Panel_Closed");
}
void VantryListener::GamePlay_Scene_Opened() {
    SendLevel("_Started");
}
void VantryListener::Pause_Panel_Opened() {
    SendLevel("_Paused");
}
void VantryListener::Pause_Panel_Closed() {
    SendLevel("_Paused_Closed");
}
void VantryListener::LevelComplete_Panel_Opened() {
    SendLevel("_Complete");
}
void VantryListener::LevelComplete_Panel_Closed() {
    SendLevel("_Complete_Panel_Close");
}
void VantryListener::LevelFail_Panel_Opened() {
    SendLevel("Failed");
}
void VantryListener::LevelFail_Panel_Closed() {
    SendLevel("_Failed_Panel_Close");
}

}  // namespace game
