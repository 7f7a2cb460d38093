// VX_PlayerHandler: the run state of the player's bike. While a run is live it
// measures the ride (speed, distance, score, time at high speed and against
// the traffic, the time-attack clock, the bomb), counts near misses with the
// traffic on either side, decides which collisions are crashes, handles the
// checkpoint, coin, gem and scenery triggers on the road, puts a stuck bike
// back on the road and ends the run. It raises the three player events the run
// controller, the camera, the dashboard and the results screen listen to.
// Garage copies of the bike (no dashboard in the scene) switch it off.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/ContactReceiver.h"
#include "game/gameplay/VX_DynamicScore_Handler.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Rigidbody;
}  // namespace engine

namespace sdk {
class BikeController;
}

namespace game {

class VX_ModApplier;
class VX_RoadPooling_Manager;

class VX_PlayerHandler : public engine::Behaviour, public engine::ContactReceiver {
public:
    using Side = VX_DynamicScore_Handler::Side;

    static inline engine::Event<VX_PlayerHandler*> OnPlayerSpawned;
    static inline engine::Event<VX_PlayerHandler*, int, Side> OnNearMiss;
    static inline engine::Event<VX_PlayerHandler*> OnPlayerDied;
    /// The live player component; set at creation when the scene has a dashboard.
    static inline engine::Ref<VX_PlayerHandler> instance;

    bool iconicDone = false;
    bool isTimeOver = false;
    bool isCrashedAnimPlayed = false;
    int coinValue = 0;
    float minSpeedForNeedleRot = 30.0f;
    float needleDefaultRot = 120.0f;
    float speedNeedleMultiplier = 2.15f;
    engine::Ref<engine::GameObject> speedMeterNeedle;
    engine::Ref<engine::AudioSource> hornSource;
    engine::Ref<engine::GameObject> bikeAnimated;
    engine::Ref<engine::GameObject> bikeNormal;
    engine::Ref<engine::GameObject> daySpotLight;
    engine::Ref<engine::GameObject> nightSpotLight;
    engine::Ref<engine::GameObject> playerHands;
    engine::Ref<engine::Animator> vX_CarCamera_Animator;
    engine::Ref<sdk::BikeController> carController;
    engine::Ref<VX_RoadPooling_Manager> roadPooling;
    engine::Ref<engine::Rigidbody> rigid;
    bool gameOver = false;
    float score = 0.0f;
    float timeLeft = 80.0f;
    /// The full time-attack clock of levels 1 to 10.
    std::array<float, 10> time{35, 45, 50, 60, 65, 75, 85, 100, 105, 110};
    int combo = 0;
    int maxCombo = 0;
    float speed = 0.0f;
    float distance = 0.0f;
    float highSpeedCurrent = 0.0f;
    float highSpeedTotal = 0.0f;
    float opposideDirectionCurrent = 0.0f;
    float opposideDirectionTotal = 0.0f;
    engine::Vector3 previousPosition{0.0f};
    /// Name of the traffic vehicle now beside the bike on that side; empty for none.
    std::string currentTrafficCarNameLeft;
    std::string currentTrafficCarNameRight;
    int nearMisses = 0;
    float comboTime = 0.0f;
    bool bombTriggered = false;
    float bombHealth = 100.0f;
    float needleRotAngle = 0.0f;

    /// The run is live (the controller's countdown has ended).
    bool gameStarted() const;
    int minimumSpeedForGainScore() const;
    int minimumSpeedForHighSpeed() const;

    void OnGameOver(float delayTime);
    void CheckForComplete();
    void ReviveTimer();
    void SetBikeLight(std::string_view type);
    void SetAnimatedBike();
    void SetNormalBike();
    engine::Sequence DelayForPlayerStop_Gamplay(float delayTime);
    engine::Sequence DelayForCameraStop_Gamplay(float delayTime);

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;

    /// The points of a near miss in a chain of `combo`: 100 x clamp(combo / 1.5, 1, 20).
    static float NearMissPoints(int combo);

private:
    void NearMissCheck();
    void SideRay(const engine::Vector3& origin, const engine::Vector3& direction,
                 std::string& current, Side side);
    void CountNearMiss(Side side);
    void Horn();
    void StuckCheck();
    void Explode();
    engine::Sequence DelayAfterCrash(float wait);
    void RewardedPanalEnable();
    engine::Sequence Rearm(engine::GameObject& trigger, const char* tag);
    engine::Sequence StopBikeAfter(float delayTime);
    bool IsBombMode() const;

    /// The bike's upgrades, whose siren the horn plays while it is switched on.
    engine::Ref<VX_ModApplier> mods_;
};

}  // namespace game
