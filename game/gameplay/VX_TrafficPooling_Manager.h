// VX_TrafficPooling_Manager: the traffic pool of the gameplay scene. When
// first active it picks the level's lanes, vehicle mix and nearest distance
// and creates every pooled vehicle once (none in the tutorial run); while the
// run is live it takes back each vehicle that fell more than 15 units behind
// the camera or ran more than 325 ahead and puts it down again in a random
// lane 20 to 250 units ahead (in TwoWay facing the player on the left half),
// hiding it until it is passed when it lands on another vehicle. The traffic
// vehicles read its lanes; the run controller gets the vehicles to silence.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine

namespace game {

class VX_TrafficCar_Handler;

class VX_TrafficPooling_Manager : public engine::Behaviour {
public:
    /// One row of a vehicle mix: a template and how many copies of it the pool holds.
    struct TrafficCars {
        const engine::Prefab* trafficCar = nullptr;
        int frequence = 1;
    };

    /// The pool of the scene, looked up and cached when none is cached.
    static VX_TrafficPooling_Manager* Instance();

    /// The main camera; every distance is measured from its z.
    engine::Ref<engine::Transform> reference;
    int minTrafficRange = 20;
    /// Farthest distance ahead (exclusive) at which a vehicle is put down.
    int maxTrafficRange = 250;
    int minRangeForFirstTwoLevels = 20;
    int minRangeForThirdForthLevels = 40;
    int minRangeForOtherLevels = 60;
    /// The lanes in use, left (0) to right; only each marker's x and y matter.
    std::vector<engine::Ref<engine::Transform>> lines;
    std::vector<engine::Ref<engine::Transform>> linesForFisrtTwoLevels;
    std::vector<engine::Ref<engine::Transform>> linesForOtherLevels;
    std::vector<TrafficCars> trafficCars;
    std::vector<TrafficCars> carsForFisrtTwoLevels;
    std::vector<TrafficCars> carsForThrirdForthLevels;
    std::vector<TrafficCars> carsForOtherLevels;
    /// The pool, in creation order.
    std::vector<engine::Ref<VX_TrafficCar_Handler>> _trafficCars;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Puts a vehicle down again ahead of the camera.
    void ReAlignCar(VX_TrafficCar_Handler& car);
    /// Whether the vehicle's look-ahead box holds another active vehicle's box.
    bool CheckIfClipping(const VX_TrafficCar_Handler& car) const;

private:
    void CreateTraffic();
    static inline engine::Ref<VX_TrafficPooling_Manager> instance;
};

}  // namespace game
