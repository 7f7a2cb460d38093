/*
 * Moves the gameplay camera in the late update, after picking up the bike from the spawn event or,
 * failing that, from a scene search. Each frame runs one of three motions: a creep ahead,
 * first-person placement at the viewpoint, or a glide that repeats the last step. The frame ends
 * by placing the listener and measuring the camera's z movement, which the next glide uses. The
 * death event sets the flag that ends first-person placement.
 */
#include "game/gameplay/VX_CarCamera_Handler.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

// Until the bike has settled on its spawn point the camera creeps ahead.
constexpr float kCreepSpeed = 3.0f;
constexpr float kCreepUntil = 1.5f;
constexpr float kTiltPerUnit = 0.5f;

// Past 2 the count restarts at 0 rather than carrying the excess: 2 + 2 gives 0, not 1.
int NextSwitchCount(int count, int step) {
    return count + step >= 3 ? 0 : count + step;
}

}  // namespace

bool VX_CarCamera_Handler::SnowsOnLevel(int level) {
    return level == 4 || level == 6 || level == 8 || level == 10;
}

void VX_CarCamera_Handler::ChangeCamera() {
    cameraSwitchCount = NextSwitchCount(cameraSwitchCount, 1);
}

void VX_CarCamera_Handler::OnEnable() {
    VX_PlayerHandler::OnPlayerSpawned.Add(this, &VX_CarCamera_Handler::HandlePlayerSpawned);
    VX_PlayerHandler::OnPlayerDied.Add(this, &VX_CarCamera_Handler::HandlePlayerDied);
}

// Mirrors OnEnable, so a switched-off camera gets no player events and enabling it again does not
// subscribe twice.
void VX_CarCamera_Handler::OnDisable() {
    VX_PlayerHandler::OnPlayerSpawned.Remove(this, &VX_CarCamera_Handler::HandlePlayerSpawned);
    VX_PlayerHandler::OnPlayerDied.Remove(this, &VX_CarCamera_Handler::HandlePlayerDied);
}

void VX_CarCamera_Handler::OnDestroy() {
    // Another camera may have registered itself since; its entry must survive this one's end.
    if (instance.get() == this) instance.reset();
}

void VX_CarCamera_Handler::HandlePlayerSpawned(VX_PlayerHandler* player) {
    if (!player) return;
    playerCar = player->transform();
    playerRigid = player->GetComponent<engine::Rigidbody>();
    // The viewpoint is set only here; the scene search in LateUpdate finds the bike and its body
    // but no viewpoint.
    hoodCam = sdk::VehiclePhysics::FindViewpoint(player->gameObject());
    if (engine::GameObject* found = engine::GameObject::Find("Mirrors")) mirrors = found;
}

void VX_CarCamera_Handler::HandlePlayerDied(VX_PlayerHandler*) {
    gameover = true;
}

void VX_CarCamera_Handler::Start() {
    instance = this;
    cam = GetComponent<engine::Camera>();
    transform().SetEulerAngles(engine::Vector3(0.0f));

    // The listener moves to an object of its own because its x follows the bike, not the camera.
    if (auto* own = GetComponent<engine::AudioListener>()) engine::World::Destroy(*own);
    engine::GameObject& listener = engine::GameObject::Create("Audio Listener", &transform());
    listener.transform().SetLocalPosition(engine::Vector3(0.0f));
    listener.transform().SetLocalRotation(engine::IdentityRotation());
    listener.AddComponent<engine::AudioListener>();
    audioListener = listener;

    if (engine::GameObject* snow = snowParticle.get())
        snow->SetActive(SnowsOnLevel(PrefKeys::CurrentLevelNo.Get()));
}

void VX_CarCamera_Handler::Update() {
    if (sdk::VehiclePhysics::CameraSwitchPressed()) ChangeCamera();
}

void VX_CarCamera_Handler::LateUpdate() {
    if (!playerCar) {
        if (sdk::BikeController* bike = sdk::VehiclePhysics::FindInScene()) {
            playerCar = bike->transform();
            playerRigid = bike->GetComponent<engine::Rigidbody>();
        }
        // A bike found in this frame is first followed in the next one.
        return;
    }
    engine::Transform& bike = *playerCar;
    if (playerRigid.get() != bike.gameObject().GetComponent<engine::Rigidbody>())
        playerRigid = bike.gameObject().GetComponent<engine::Rigidbody>();
    if (!cam) cam = GetComponent<engine::Camera>();

    engine::Transform& t = transform();
    const float dt = engine::Time::deltaTime();
    if (!playerRigid || engine::Time::timeSinceLevelLoad() < kCreepUntil) {
        t.Translate(engine::Vectors::forward * (kCreepSpeed * dt), engine::Space::World);
    } else {
        if (engine::Camera* camera = cam.get()) {
            // At 60 frames a second this closes 5% of the gap per frame; the clamp prevents
            // overshoot when a frame lasts over a third of a second.
            camera->fieldOfView +=
                (targetFieldOfView - camera->fieldOfView) * engine::Mathf::Clamp01(3.0f * dt);
        }
        if (!gameover && cameraMode == CameraMode::FPS) {
            if (hoodCam) {
                FirstPersonPlacement();
                if (engine::GameObject* m = mirrors.get()) m->SetActive(true);
            } else {
                // Without a viewpoint the counter moves by two each frame, so from 0 it goes to 2
                // and then back to 0.
                cameraSwitchCount = NextSwitchCount(cameraSwitchCount, 2);
            }
        } else if (gameover && engine::Time::timeScale() >= 1.0f && currentT > 0.0f) {
            // Adds last frame's z step again; as the step is measured anew below, the glide keeps
            // its length per frame. Slow motion or a pause holds the camera still.
            const engine::Vector3 p = t.position();
            t.SetPosition({p.x, p.y, p.z + currentT});
        }
        if (cameraSwitchCount == 2) cameraMode = CameraMode::FPS;
    }

    const engine::Vector3 p = t.position();
    if (engine::GameObject* listener = audioListener.get())
        listener->transform().SetPosition({bike.position().x, p.y, p.z});
    // Must follow every move above, or the stored step would miss part of this frame's travel.
    currentT = p.z - oldT;
    oldT = p.z;
}

void VX_CarCamera_Handler::FirstPersonPlacement() {
    engine::Transform& t = transform();
    const GameData* data = GameData::Current();
    if (data && data->settings.tiltCamera && playerRigid) {
        // Taken in the camera's own space: a sideways speed of 4 gives a yaw of 2 and a roll of -2
        // degrees, with pitch kept.
        const float sideways = t.InverseTransformDirection(playerRigid->velocity()).x;
        const engine::Vector3 e = t.localEulerAngles();
        t.SetLocalEulerAngles({e.x, kTiltPerUnit * sideways, -kTiltPerUnit * sideways});
    }
    // The caller has already checked that hoodCam is set.
    targetPosition = hoodCam->position();
    t.SetPosition(targetPosition);
    targetFieldOfView = fpsFOV;
}

}  // namespace game
