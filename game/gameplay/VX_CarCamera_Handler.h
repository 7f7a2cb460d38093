// VX_CarCamera_Handler: the component on the gameplay camera. The run is seen
// in first person: once the bike is known the camera sits every frame at the
// bike's viewpoint marker, yawed and rolled by the bike's sideways speed when
// the settings say so, and eases its field of view. Before the bike is ready
// it creeps forward; after a crash or the end of the clock it glides on by
// its last step while time runs. It carries the sound listener, keeps the
// mirrors shown and shows snow on levels 4, 6, 8 and 10. The run controller,
// the pause menu and the player read and write its game-over flag and counter.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Camera;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

class VX_PlayerHandler;

class VX_CarCamera_Handler : public engine::Behaviour {
public:
    enum class CameraMode { FPS = 0 };

    /// The camera of the running scene; set when the component first becomes active.
    static inline engine::Ref<VX_CarCamera_Handler> instance;

    CameraMode cameraMode = CameraMode::FPS;
    /// The listener object this component makes under the camera.
    engine::Ref<engine::GameObject> audioListener;
    /// View counter cycled by the camera-switch inputs, 0 to 2; 2 selects first person.
    int cameraSwitchCount = 0;
    /// The bike's first-person viewpoint.
    engine::Ref<engine::Transform> hoodCam;
    /// The field of view eased towards; 0 until the first first-person placement.
    float targetFieldOfView = 0.0f;
    float fpsFOV = 65.0f;
    engine::Ref<engine::Transform> playerCar;
    engine::Ref<engine::Rigidbody> playerRigid;
    engine::Ref<engine::Camera> cam;
    /// Set when the player dies or the time runs out, cleared by a revive.
    bool gameover = false;
    engine::Vector3 targetPosition{0.0f};
    /// How far the camera moved along world z in the last frame, and its z then.
    float currentT = 0.0f;
    float oldT = 0.0f;
    engine::Ref<engine::GameObject> mirrors;
    engine::Ref<engine::GameObject> snowParticle;

    /// The camera-switch control: the counter goes 0, 1, 2 and round again.
    void ChangeCamera();
    /// Whether snow falls on this stored level number.
    static bool SnowsOnLevel(int level);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandlePlayerSpawned(VX_PlayerHandler* player);
    void HandlePlayerDied(VX_PlayerHandler* player);
    void FirstPersonPlacement();
};

}  // namespace game
