// AdsArea: the advert facade of the game, made by the first scene that has one
// (later scenes keep it): the AdsManager with the settings of assets/ads.json,
// its placements, and its own canvas with the loading panel, the success and
// failure popups, the double-reward panel, the adaptive banner's black bar and
// the time-scale readout. The start-up scene also makes the consent flow
// (MakeConsent). Each scene's list of areas calls it.
#pragma once

#include "game/scenes/GameplaySceneContext.h"
#include "game/scenes/MainMenuSceneContext.h"

namespace game {

class GameData;

class AdsArea {
public:
    /// The facade, unless one is already alive. `showAppOpenAtStart` lets the app-open
    /// advert show once when it has loaded (the start-up scene asks for that).
    static void MakeFacade(const GameData& data, bool showAppOpenAtStart);
    /// The consent flow, once a launch (kept across scene loads).
    static void MakeConsent(const GameData& data);

    /// The start scene's: the facade, whose app-open advert may show once it has
    /// loaded, and the consent flow.
    static void Startup(const GameData& data);
    /// The main menu's: the facade, for a launch that starts in the menu.
    static void MainMenu(MainMenuSceneContext& c);
    /// The gameplay scene's: the facade, for a launch that starts in the ride.
    static void Gameplay(GameplaySceneContext& c);
};

}  // namespace game
