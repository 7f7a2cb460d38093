// The gameplay scene's traffic area: until the traffic pool exists, a few
// vehicles placed by hand in their lanes on the traffic layer.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/GameData.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/HandPlacedVehicleDriver.h"
#include "game/scenes/SceneLooks.h"

namespace game {

void GameplayScene::HandPlacedTraffic(GameplaySceneContext& c) {
    // A layer name that is not found gives a negative number, which is replaced by 0 where the car
    // is created.
    const int layer = c.data.layers.Find(c.data.settings.trafficCarsLayerName);
    engine::GameObject& root = engine::GameObject::Create("Traffic");
    int n = 0;
    for (const HandPlacedVehicle& v : c.layout.traffic) {
        // `lane` is an index into the layout's lane positions and must exist there. Half the
        // height as y rests the box on the road: a vehicle 1.5 high is centred at 0.75.
        const engine::Vector3 at{c.layout.lanes[static_cast<size_t>(v.lane)], v.size.y * 0.5f, v.z};
        engine::GameObject& car =
            engine::GameObject::Create({.name = "Traffic_" + std::to_string(++n),
                                        .parent = &root.transform(),
                                        .layer = layer < 0 ? 0 : layer,
                                        .position = at});
        auto& body = car.AddComponent<engine::Rigidbody>();
        // Kinematic and without gravity, so forces don't push or drop the car; its movement is
        // left to the driver component, which gets the vehicle's own speed.
        body.SetIsKinematic(true);
        body.SetUseGravity(false);
        car.AddComponent<engine::BoxCollider>(v.size);
        SceneLooks::Model(car, SceneLooks::Shape::Box, v.size, v.color);
        car.AddComponent<HandPlacedVehicleDriver>().speed = v.speed;
    }
}

}  // namespace game
