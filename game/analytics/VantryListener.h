// VantryListener: the game's analytics vocabulary. Each operation sends one
// fixed event through VtAnalytics — screens opened and closed, the exit panel,
// and the level's start, pause, completion and failure with the level number
// in the name. The scenes wire their screens' and panels' relays
// (OnEvent_Vantry, OnEventHandler) to these. Before the analytics logger has
// initialised, an event is dropped, not queued.
#pragma once

#include <string_view>

#include "engine/core/Behaviour.h"

namespace game {

class VantryListener : public engine::Behaviour {
public:
    /// The level number in the level events: the stored "PD_CurrentLevel" + 1,
    /// read each time the listener is enabled.
    int currentLevelIndex = 0;

    void OnEnable() override;

    void MenuScreenOpen();
    void MenuScreenClose();
    void BusSelectionScreenOpen();
    void BusSelectionScreenClose();
    void LevelSelectionScreenOpen();
    void LevelSelectionScreenClose();
    void ModeScreenOpen();
    void ModeScreenClose();
    void WeaterScreenOpen();
    void WeatherScreenClose();
    void Exit_Panel_Opened();
    void Exit_Panel_Closed();
    void GamePlay_Scene_Opened();
    void Pause_Panel_Opened();
    void Pause_Panel_Closed();
    void LevelComplete_Panel_Opened();
    void LevelComplete_Panel_Closed();
    void LevelFail_Panel_Opened();
    void LevelFail_Panel_Closed();

private:
    static void Send(std::string_view name);
    /// "_Level_" + currentLevelIndex + `rest`.
    void SendLevel(std::string_view rest) const;
};

}  // namespace game
