// The main menu's showroom area: the menu controller and the sound manager, and
// behind the menu the garage — a dark floor, a turning stand under a spot lamp,
// the key light and the camera that looks at the bike on the stand.
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/content/GameData.h"
#include "game/menus/ShowroomCamera.h"
#include "game/menus/ShowroomStand.h"
#include "game/menus/VX_MainMenuHandler.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/SceneLooks.h"

namespace game {

// Sets up the sound manager, the camera, the lights and the stand from the showroom settings, then
// creates the menu handler with its spawn point. It publishes the handler in c.menu, which the
// other areas read, so it has to run before them.
void MainMenuScene::Showroom(MainMenuSceneContext& c) {
    PersistentObjects::Sound(c.data);
    const ShowroomSetup& s = c.settings.showroom;

    engine::GameObject& cameraObject =
        engine::GameObject::Create({.name = "Main Camera",
                                    .tag = "MainCamera",
                                    .position = s.cameraPosition,
                                    .rotation = engine::Quat::Euler(s.cameraEuler)});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = s.fieldOfView;
    auto& placement = cameraObject.AddComponent<ShowroomCamera>();
    // The landscape pose repeats what the camera was created with; the portrait pose beside it
    // gives ShowroomCamera both to choose from.
    placement.landscapePosition = s.cameraPosition;
    placement.portraitPosition = s.portraitCameraPosition;
    placement.landscapeRotation = engine::Quat::Euler(s.cameraEuler);
    placement.portraitRotation = engine::Quat::Euler(s.portraitCameraEuler);
    placement.fieldOfView = s.fieldOfView;
    placement.holdWidthBelowAspect = s.holdWidthBelowAspect;

    engine::GameObject& sunObject = engine::GameObject::Create(
        {.name = "Key Light", .rotation = engine::Quat::Euler(s.keyLightEuler)});
    SceneLooks::Sun(sunObject, s.keyLightIntensity);
    // The light is fetched, not added: SceneLooks::Sun must have put it on the object first, as
    // the result is used without a test.
    auto& sun = *sunObject.GetComponent<engine::Light>();
    sun.color = s.keyLightColor;
    auto& rs = engine::GameObject::Create("Render Settings").AddComponent<engine::RenderSettings>();
    rs.skyTopColor = s.skyTop;
    rs.skyHorizonColor = s.skyHorizon;
    // The ground below the sky takes the floor's colour, so the two match.
    rs.groundColor = s.floorColor;
    rs.ambientLight = s.ambient;
    rs.sun = sun;

    engine::GameObject& spot =
        engine::GameObject::Create({.name = "Stand Lamp", .position = s.spotPosition});
    auto& lamp = spot.AddComponent<engine::Light>();
    lamp.type = engine::LightType::Point;
    lamp.color = s.spotColor;
    lamp.intensity = s.spotIntensity;
    lamp.range = s.spotRange;

    // The floor's centre lies half the stand's height below the stand's: with the stand at 0 and a
    // height of 0.2, it is at -0.1.
    engine::GameObject& floor = engine::GameObject::Create(
        {.name = "Floor",
         .position = s.standPosition - engine::Vector3(0.0f, s.standSize.y * 0.5f, 0.0f)});
    floor.transform().SetLocalScale(s.floorSize);
    SceneLooks::Show(floor, SceneLooks::Shape::Box, s.floorColor);

    engine::GameObject& stand =
        engine::GameObject::Create({.name = "Stand", .position = s.standPosition});
    // The component goes on the parent, so the plate and the spawn point turn together as its
    // children.
    stand.AddComponent<ShowroomStand>().turnSpeed = s.turnSpeed;
    engine::GameObject& plate = engine::GameObject::Create("Plate", &stand.transform());
    // The size is set on the plate and not on the stand, because a scaled stand would also stretch
    // the spawn point's offset and whatever is placed under it.
    plate.transform().SetLocalScale(s.standSize);
    SceneLooks::Show(plate, SceneLooks::Shape::Cylinder, s.standColor);
    // The offset is measured from the stand's centre: a height of 0.2 and a bikeHeight of 0.3 put
    // the spawn point 0.1 + 0.3 = 0.4 above it.
    engine::GameObject& spawn =
        engine::GameObject::Create({.name = "CarSpawnLocation",
                                    .parent = &stand.transform(),
                                    .position = {0.0f, s.standSize.y * 0.5f + s.bikeHeight, 0.0f}});

    engine::GameObject& menuObject = engine::GameObject::Create("MainMenu");
    auto& menu = menuObject.AddComponent<VX_MainMenuHandler>();
    menu.carSpawnLocation = spawn.transform();
    c.menu = &menu;
}

}  // namespace game
