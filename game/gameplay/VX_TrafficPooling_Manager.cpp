/*
 * Keeps a fixed set of vehicles circulating around the camera. Start copies the level's set-up
 * into the working lists, then CreateTraffic fills the pool with inactive copies. In a live run
 * Update hands the vehicles out of range to ReAlignCar, which activates, places and resets the
 * vehicle and then asks CheckIfClipping whether to hide it again. A vehicle's currentLine is an
 * index into lines, so reordering or replacing that list while vehicles drive would send them to
 * the wrong markers.
 */
#include "game/gameplay/VX_TrafficPooling_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/gameplay/VX_BoundsExtensionScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_TrafficCar_Handler.h"

namespace game {
namespace {

// A vehicle is taken back once it is this far behind or ahead of the camera.
constexpr float kBehindCamera = 15.0f;
// Must stay above maxTrafficRange, 250 by default; otherwise a vehicle just put down could be
// taken back on the next frame.
constexpr float kAheadOfCamera = 325.0f;

}  // namespace

VX_TrafficPooling_Manager* VX_TrafficPooling_Manager::Instance() {
    if (!instance) instance = engine::World::FindObjectOfType<VX_TrafficPooling_Manager>();
    return instance.get();
}

void VX_TrafficPooling_Manager::Awake() {
    instance = this;
}

void VX_TrafficPooling_Manager::OnDestroy() {
    // A second pool being destroyed must not unregister the one in use.
    if (instance.get() == this) instance.reset();
}

void VX_TrafficPooling_Manager::Start() {
    if (engine::Camera* camera = engine::Camera::main()) reference = camera->transform();

    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    const int level = controller ? controller->currentLevel : 1;
    // Levels 3 and 4 share the lanes of the first two but have their own mix and nearest distance.
    // No controller counts as level 1.
    if (level <= 4) {
        lines = linesForFisrtTwoLevels;
        if (level < 3) {
            trafficCars = carsForFisrtTwoLevels;
            minTrafficRange = minRangeForFirstTwoLevels;
        } else {
            trafficCars = carsForThrirdForthLevels;
            minTrafficRange = minRangeForThirdForthLevels;
        }
    } else {
        lines = linesForOtherLevels;
        trafficCars = carsForOtherLevels;
        minTrafficRange = minRangeForOtherLevels;
    }
    if (!controller || !controller->playTutorial) CreateTraffic();
}

void VX_TrafficPooling_Manager::CreateTraffic() {
    for (const TrafficCars& row : trafficCars) {
        if (!row.trafficCar) continue;
        for (int i = 0; i < row.frequence; ++i) {
            engine::GameObject& copy = row.trafficCar->Instantiate(
                engine::Vector3(0.0f), engine::IdentityRotation(), &transform());
            if (auto* car = copy.GetComponent<VX_TrafficCar_Handler>()) {
                // Read before the append, so it equals the vehicle's index in _trafficCars.
                car->poolIndex = static_cast<uint32_t>(_trafficCars.size());
                _trafficCars.emplace_back(car);
            }
            copy.SetActive(false);
        }
    }
}

void VX_TrafficPooling_Manager::Update() {
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!controller || !controller->gameStarted || controller->playTutorial) return;
    if (!reference) {
        if (engine::Camera* camera = engine::Camera::main()) reference = camera->transform();
        if (!reference) return;
    }
    const float c = reference->position().z;
    for (const auto& ref : _trafficCars) {
        VX_TrafficCar_Handler* car = ref.get();
        if (!car) continue;
        const float z = car->transform().position().z;
        // With the camera at z 100, a vehicle is moved when its z is below 85 or above 425. Hidden
        // vehicles are tested too, which is how they come back into play.
        if (c > z + kBehindCamera || c < z - kAheadOfCamera) ReAlignCar(*car);
    }
    if (controller->trafficSpawned.size() < trafficCars.size()) {
        for (const auto& ref : _trafficCars)
            if (ref) controller->trafficSpawned.emplace_back(ref->gameObject());
    }
}

void VX_TrafficPooling_Manager::ReAlignCar(VX_TrafficCar_Handler& car) {
    engine::GameObject& go = car.gameObject();
    if (!go.activeSelf()) go.SetActive(true);
    if (lines.empty() || !reference) return;

    // The upper bound is exclusive: four lanes give 0 to 3.
    const int lane = engine::Random::Range(0, static_cast<int>(lines.size()));
    car.currentLine = lane;
    const engine::Transform* marker = lines[static_cast<size_t>(lane)].get();
    const engine::Vector3 at = marker ? marker->position() : engine::Vector3(0.0f);
    const float ahead = static_cast<float>(engine::Random::Range(minTrafficRange, maxTrafficRange));
    const engine::Vector3 position{at.x, at.y, reference->position().z + ahead};

    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // A lane at exactly x 0 counts as oncoming.
    const bool oncoming =
        controller && controller->mode == VX_GamePlay_Handler::Mode::TwoWay && position.x <= 0.0f;
    go.transform().SetPositionAndRotation(
        position, oncoming ? engine::Quat::Euler(0.0f, 180.0f, 0.0f) : engine::IdentityRotation());
    go.SendMessage("OnReAligned", {}, engine::SendMessageOptions::DontRequireReceiver);

    // Checked last because it reads the box at the new place. A hidden vehicle keeps that place,
    // so one put down 100 ahead is tried again once the camera has moved more than 115 units on.
    if (CheckIfClipping(car)) go.SetActive(false);
}

bool VX_TrafficPooling_Manager::CheckIfClipping(const VX_TrafficCar_Handler& car) const {
    const engine::BoxCollider* trigger = car.triggerCollider.get();
    if (!trigger) return false;
    const engine::Transform& t = trigger->transform();
    const engine::Bounds a = trigger->bounds();
    for (const auto& ref : _trafficCars) {
        const VX_TrafficCar_Handler* other = ref.get();
        if (!other) continue;
        const engine::Transform& w = other->transform();
        // The look-ahead box hangs under its own vehicle, which must not count as an obstacle.
        if (&t == &w || t.IsChildOf(w)) continue;
        // Hidden vehicles do not block the place they were left at.
        if (!other->gameObject().activeSelf()) continue;
        const engine::BoxCollider* box = other->triggerCollider.get();
        if (!box) continue;
        if (VX_BoundsExtensionScript::ContainBounds(t, a, box->bounds())) return true;
    }
    return false;
}

}  // namespace game
