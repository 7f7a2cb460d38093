// MenuSettings: the editor values of the front of house — the start and
// loading scenes (assets/scenes/startup.json: the consent panel's texts, the
// loading bar's range and speed, their widgets), the main menu
// (assets/scenes/menu.json: the showroom's stand, camera and lights, the level
// pager, every widget) and the addresses the menus open (assets/links.json:
// privacy policy, more games, the store's details page, its query key and the
// game's package identifier). The start-up and main-menu scene builders read it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"
#include "game/content/SceneLayout.h"

namespace game {

/// Where the garage's bikes stand and how they are lit and seen.
struct ShowroomSetup {
    engine::Vector3 standPosition{0.0f, 0.0f, 0.0f};
    /// The stand's turn in degrees per second of real time.
    float turnSpeed = 20.0f;
    engine::Vector3 standSize{3.0f, 0.2f, 3.0f};
    /// How high above the stand's top a bike's centre stands.
    float bikeHeight = 0.6f;
    engine::Color standColor{0.2f, 0.22f, 0.26f, 1.0f};
    engine::Color floorColor{0.08f, 0.09f, 0.11f, 1.0f};
    engine::Vector3 floorSize{40.0f, 0.1f, 40.0f};
    engine::Vector3 cameraPosition{0.0f, 1.5f, -5.0f};
    engine::Vector3 cameraEuler{10.0f, 0.0f, 0.0f};
    /// Landscape and portrait windows see the stand from different places: in a
    /// portrait window the bike stands in the upper half, above the shop.
    engine::Vector3 portraitCameraPosition{0.0f, 2.0f, -8.0f};
    engine::Vector3 portraitCameraEuler{10.0f, 0.0f, 0.0f};
    float fieldOfView = 45.0f;
    /// Landscape windows narrower than this (width over height) widen the view so
    /// the bike keeps the share of the width it has at this shape: at 4:3 it would
    /// otherwise grow under the garage's cards.
    float holdWidthBelowAspect = 16.0f / 9.0f;
    engine::Color skyTop{0.05f, 0.06f, 0.1f, 1.0f};
    engine::Color skyHorizon{0.15f, 0.17f, 0.24f, 1.0f};
    engine::Color ambient{0.4f, 0.42f, 0.5f, 1.0f};
    engine::Vector3 keyLightEuler{40.0f, 30.0f, 0.0f};
    float keyLightIntensity = 1.0f;
    engine::Color keyLightColor{1.0f, 0.96f, 0.9f, 1.0f};
    engine::Vector3 spotPosition{0.0f, 4.0f, 0.0f};
    float spotIntensity = 2.0f;
    float spotRange = 10.0f;
    engine::Color spotColor{0.7f, 0.8f, 1.0f, 1.0f};
};

/// The addresses the consent panel and the menu open. RateUs opens the store's
/// details page with `storeQueryKey` set to `packageIdentifier`.
struct LinkSettings {
    std::string privacyPolicy;
    std::string moreGames;
    std::string storeDetailsPage;
    std::string storeQueryKey = "id";
    std::string packageIdentifier;

    /// The store's details page of this game.
    std::string RateUsUrl() const;
};

class MenuSettings {
public:
    // The start and loading scenes.
    SceneLayout startup;
    std::string consentTitle;
    std::string consentText;
    /// The loading bar runs from 0 to `loadingBarMax` (at least 99) at `loadingTimeSmoother`
    /// units per second of real time.
    float loadingBarMax = 100.0f;
    float loadingTimeSmoother = 50.0f;

    // The main menu.
    SceneLayout menu;
    ShowroomSetup showroom;
    /// The level pager's page indicators: not in view, in view.
    engine::Color pagerColors[2] = {{0.4f, 0.45f, 0.55f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f}};
    int levelsPerPage = 5;
    /// Seconds the menu takes to come up out of black.
    float screenFadeIn = 0.6f;
    /// Keys that go back a panel (and open the exit panel on the main one).
    std::vector<engine::KeyCode> backKeys;

    LinkSettings links;

    /// Reads scenes/startup.json, scenes/menu.json and links.json from `assetsDir`;
    /// false with "<file>: <place>: <problem>" in `error`.
    bool Load(const std::filesystem::path& assetsDir, std::string& error);
};

}  // namespace game
