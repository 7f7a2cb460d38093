/*
 * Runs the bike's state from three directions: Update advances the meters, clocks and bomb,
 * FixedUpdate casts the traffic rays, and the physics callbacks report crashes and pick-ups. A
 * crash or an expired clock does not end the run at once: it starts DelayAfterCrash, which leads
 * to the revive panel or, in the tutorial, straight to OnGameOver. The bomb and CheckForComplete
 * call OnGameOver directly. The gameOver flag set there stops the measuring and the crash
 * handling. A kinematic rigidbody marks a bike that is being held, which StuckCheck leaves alone.
 */
#include "game/gameplay/VX_PlayerHandler.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "game/content/LevelTable.h"
#include "game/gameplay/Patch_Generator.h"
#include "game/gameplay/SirenLights.h"
#include "game/gameplay/VX_CarCamera_Handler.h"
#include "game/gameplay/VX_CreateAudioSourceScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_ModApplier.h"
#include "game/gameplay/VX_RoadPooling_Manager.h"
#include "game/gameplay/VX_UIDashboardDisplay.h"
#include "game/sound/SoundManager.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

using Mode = VX_GamePlay_Handler::Mode;

// The near-miss rays reach 2 units to either side; the look-ahead ray 40 units.
constexpr float kSideRayLength = 2.0f;
constexpr float kForwardRayLength = 40.0f;
constexpr float kComboWindow = 2.0f;
constexpr float kTriggerRearm = 0.5f;

const VX_KorvaneProperties* Settings() {
    const GameData* data = GameData::Current();
    return data ? &data->settings : nullptr;
}

SoundManager* Sound() {
    return SoundManager::instance.get();
}

bool DevKeys() {
    const GameData* data = GameData::Current();
    return data && data->keys.devKeys;
}

int LevelIndex(const VX_GamePlay_Handler* controller) {
    // Turns the one-based level into an index for the time array, so level 3 reads time[2], 50 by
    // default. Without a controller, level 1 is used.
    return LevelTable::ValidLevel(controller ? controller->currentLevel : 1) - 1;
}

}  // namespace

bool VX_PlayerHandler::gameStarted() const {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    return controller && controller->gameStarted;
}

int VX_PlayerHandler::minimumSpeedForGainScore() const {
    const VX_KorvaneProperties* s = Settings();
    // Without settings the threshold is 0, so a bike at any non-negative speed earns score.
    return s ? s->_minimumSpeedForGainScore : 0;
}

int VX_PlayerHandler::minimumSpeedForHighSpeed() const {
    const VX_KorvaneProperties* s = Settings();
    return s ? s->_minimumSpeedForHighSpeed : 0;
}

bool VX_PlayerHandler::IsBombMode() const {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    return controller && controller->mode == Mode::Bomb;
}

float VX_PlayerHandler::NearMissPoints(int chain) {
    // Up to a chain of 1.5 the factor is held at 1, so a first near miss gives 100. A chain of 3
    // gives 200, and from 30 on the points stay at 2000.
    return 100.0f * engine::Mathf::Clamp(static_cast<float>(chain) / 1.5f, 1.0f, 20.0f);
}

void VX_PlayerHandler::Awake() {
    if (!engine::World::FindObjectOfType<VX_UIDashboardDisplay>()) {
        // Returns before instance is set, so a bike in a scene without a dashboard never replaces
        // the live player.
        SetEnabled(false);
        return;
    }
    instance = this;
    carController = sdk::VehiclePhysics::FindController(gameObject());
    roadPooling = engine::World::FindObjectOfType<VX_RoadPooling_Manager>();
    if (VX_CarCamera_Handler* camera = engine::World::FindObjectOfType<VX_CarCamera_Handler>()) {
        vX_CarCamera_Animator = camera->gameObject().GetComponent<engine::Animator>();
    }
    rigid = gameObject().GetComponent<engine::Rigidbody>();
    mods_ = gameObject().GetComponent<VX_ModApplier>();
}

void VX_PlayerHandler::OnEnable() {
    OnPlayerSpawned.Raise(this);
    if (sdk::BikeController* bike = carController.get(); bike && !bike->engineRunning) {
        sdk::VehiclePhysics::StartEngine(*bike);
    }
    // The source is kept across disabling and enabling, so only the first enable creates one.
    if (!hornSource) {
        const VX_KorvaneProperties* s = Settings();
        hornSource = VX_CreateAudioSourceScript::NewAudioSource(gameObject(), "Horn", 10.0f, 100.0f,
                                                                1.0f, s ? s->hornClip : nullptr,
                                                                true, false, false);
    }
}

void VX_PlayerHandler::Start() {
    timeLeft = time[static_cast<size_t>(LevelIndex(VX_GamePlay_Handler::Instance()))];
}

void VX_PlayerHandler::Update() {
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // Placed before the run check so that the hands can appear before the countdown has ended.
    if (playerHands && controller && controller->handsActive) playerHands->SetActive(true);
    // gameStarted() is true only if the controller exists, which is why controller is used without
    // a null check from here on.
    if (gameOver || !gameStarted()) return;

    const float dt = engine::Time::deltaTime();
    if (carController) speed = carController->speed;

    // With the default values, a speed of 100 gives (120 - 100) * 2.15 = 43 degrees. At 30 or
    // below the needle rests at 120.
    needleRotAngle = speed > minSpeedForNeedleRot
                         ? (needleDefaultRot - speed) * speedNeedleMultiplier
                         : needleDefaultRot;
    if (speedMeterNeedle) {
        engine::Transform& needle = speedMeterNeedle->transform();
        const engine::Vector3 e = needle.eulerAngles();
        // Only the z angle is replaced; x and y keep the tilt of the dashboard.
        needle.SetEulerAngles({e.x, e.y, needleRotAngle});
    }

    const engine::Vector3 position = transform().position();
    // Adds the length of the path moved since the last frame, sideways and vertical movement
    // included, in thousandths: 250 units of road add 0.25.
    distance += glm::length(position - previousPosition) / 1000.0f;
    previousPosition = position;

    // Scaling by dt makes the gain independent of the frame rate: a steady speed of 100 earns 5
    // points a second.
    if (speed >= static_cast<float>(minimumSpeedForGainScore())) score += speed * dt * 0.05f;

    const float highSpeedFrom = static_cast<float>(minimumSpeedForHighSpeed());
    if (speed >= highSpeedFrom) {
        // The current value measures one unbroken stretch and falls back to zero below the
        // threshold, while the total keeps growing over the run. The opposite-direction pair below
        // works the same way.
        highSpeedCurrent += dt;
        highSpeedTotal += dt;
    } else {
        highSpeedCurrent = 0.0f;
    }

    // Half the high-speed threshold is enough here, and the side with x at or below zero counts as
    // the oncoming one, the centre line included.
    if (speed >= highSpeedFrom * 0.5f && position.x <= 0.0f && controller->mode == Mode::TwoWay) {
        opposideDirectionCurrent += dt;
        opposideDirectionTotal += dt;
    } else {
        opposideDirectionCurrent = 0.0f;
    }

    if (controller->mode == Mode::TimeAttack && !isTimeOver) {
        timeLeft -= dt;
        if (timeLeft < 0.0f) {
            timeLeft = 0.0f;
            // isTimeOver keeps this block from running again, so the delay is started once.
            // ReviveTimer clears it when the run goes on.
            isTimeOver = true;
            if (VX_CarCamera_Handler* camera = VX_CarCamera_Handler::instance.get())
                camera->gameover = true;
            StartCoroutine(DelayAfterCrash(0.5f));
        }
    }

    comboTime += dt;

    if (controller->mode == Mode::Bomb) {
        // The first frame above 80 only arms the bomb. From then on health rises by 5 a second
        // above 80 and falls by 10 a second at or below it, so full health lasts 10 seconds of
        // slow riding.
        if (speed > 80.0f) {
            if (bombTriggered) {
                bombHealth += dt * 5.0f;
            } else {
                bombTriggered = true;
            }
        } else if (bombTriggered) {
            bombHealth -= dt * 10.0f;
        }
        // OnCollisionEnter also takes health away, without checking the result, so a hit that uses
        // up the rest is turned into the explosion here, on the next frame.
        if (bombHealth < 0.0f) {
            bombHealth = 0.0f;
            Explode();
        } else if (bombHealth > 100.0f) {
            bombHealth = 100.0f;
        } else if (bombHealth <= 0.0f) {
            Explode();
        }
        // Explode may just have ended the run, and nothing below may act on a finished one.
        if (gameOver) return;
    }

    // comboTime is zeroed by each near miss, so the chain breaks once 2 seconds pass without
    // another.
    if (comboTime >= kComboWindow) combo = 0;

    StuckCheck();

    // The developer's level skip: only while the bike is actually riding, never
    // under the pause menu, the revive offer or another panel that holds the game.
    const bool riding = !controller->paused && engine::Time::timeScale() > 0.0f && !isTimeOver &&
                        !isCrashedAnimPlayed && !(rigid && rigid->isKinematic());
    if (riding && DevKeys() && engine::Input::GetKeyDown(engine::KeyCode::C)) CheckForComplete();
}

void VX_PlayerHandler::StuckCheck() {
    // A kinematic bike is being held on purpose, after a crash or a scripted stop, and must not be
    // thrown back onto the road.
    if (!roadPooling || !rigid || rigid->isKinematic()) return;
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (controller && !controller->gameStarted) return;
    const engine::Vector3 p = transform().position();
    // Counts as stuck when slower than 5 or more than 10 units from the road's origin line
    // sideways or vertically. The height test also catches a bike that has fallen through or off
    // the road.
    if (speed >= 5.0f && std::fabs(p.x) <= 10.0f && std::fabs(p.y) <= 10.0f) return;
    // Puts the bike back on the centre line, 2 units up and 10 further on, upright. Clearing the
    // spin and giving it a forward speed of 20 stops it from tumbling or standing still where it
    // lands.
    transform().SetPositionAndRotation({0.0f, 2.0f, p.z + 10.0f}, engine::IdentityRotation());
    rigid->SetAngularVelocity(engine::Vector3(0.0f));
    rigid->SetVelocity({0.0f, 0.0f, 20.0f});
}

void VX_PlayerHandler::Explode() {
    const VX_KorvaneProperties* s = Settings();
    if (s && s->explosionEffect) {
        s->explosionEffect->Instantiate(transform().position(), transform().rotation());
    }
    // Freezes the bike at the spot of the blast before listeners of OnPlayerDied run.
    if (rigid) rigid->SetIsKinematic(true);
    OnGameOver(0.0f);
}

void VX_PlayerHandler::FixedUpdate() {
    if (!gameStarted() || gameOver) return;
    NearMissCheck();
}

void VX_PlayerHandler::NearMissCheck() {
    const VX_KorvaneProperties* s = Settings();
    if (!s) return;
    // The rays start at the controller's centre of mass when there is one, otherwise at the
    // object's own position.
    const engine::Transform* com = carController ? carController->COM.get() : nullptr;
    const engine::Vector3 origin = com ? com->position() : transform().position();
    const engine::Vector3 right = transform().right();

    SideRay(origin, -right, currentTrafficCarNameLeft, Side::Left);
    SideRay(origin, right, currentTrafficCarNameRight, Side::Right);

    engine::RaycastHit ahead;
    // While the high beam is on, the vehicle ahead is sent ChangeLines on every physics step that
    // the ray hits it. A vehicle with no receiver for the message is tolerated.
    if (engine::Physics::Raycast(origin, transform().forward(), ahead, kForwardRayLength,
                                 s->trafficCarsLayer) &&
        carController && carController->highBeamHeadLightsOn && ahead.transform) {
        ahead.transform->gameObject().SendMessage("ChangeLines", {},
                                                  engine::SendMessageOptions::DontRequireReceiver);
    }
    Horn();
}

// Counts a near miss when a vehicle leaves the ray, not when it enters. While the ray hits, the
// name is only stored; the first step without a hit scores it and clears the name, so one pass
// counts once. Settings() must be non-null here, which NearMissCheck has already ensured.
void VX_PlayerHandler::SideRay(const engine::Vector3& origin, const engine::Vector3& direction,
                               std::string& current, Side side) {
    engine::RaycastHit hit;
    const VX_KorvaneProperties* s = Settings();
    if (engine::Physics::Raycast(origin, direction, hit, kSideRayLength, s->trafficCarsLayer) &&
        hit.transform) {
        current.assign(hit.transform->gameObject().name());
        return;
    }
    // The speed is tested at the moment the vehicle drops behind, and must be above the minimum,
    // not just equal to it.
    if (!current.empty() && speed > static_cast<float>(minimumSpeedForGainScore()))
        CountNearMiss(side);
    current.clear();
}

void VX_PlayerHandler::CountNearMiss(Side side) {
    // The chain is raised before the points are worked out, so the first near miss is scored as a
    // chain of 1.
    combo += 1;
    if (combo >= maxCombo) maxCombo = combo;
    nearMisses += 1;
    comboTime = 0.0f;
    const float points = NearMissPoints(combo);
    score += points;
    if (const GameData* data = GameData::Current())
        engine::Input::Rumble(data->ride.nearMissRumble.x, data->ride.nearMissRumble.y);
    // The event carries whole points while the score keeps the fraction: a chain of 2 adds 133.33
    // and reports 133.
    OnNearMiss.Raise(this, static_cast<int>(points), side);
}

void VX_PlayerHandler::Horn() {
    engine::AudioSource* horn = hornSource.get();
    if (!horn) return;
    const VX_KorvaneProperties* s = Settings();
    const VX_ModApplier* mods = mods_.get();
    // The high-beam flag doubles as the horn button: the sound plays while it is on and stops when
    // it goes off.
    if (carController && carController->highBeamHeadLightsOn) {
        // A bike with its siren switched on sounds the siren instead of the horn.
        if (s && mods) {
            const engine::AudioClipPtr& clip =
                mods->isSirenAttached ? s->sirenAudioClip : s->hornClip;
            // The clip is swapped only when it differs, since stopping and restarting on every
            // physics step would break up the sound. A missing clip leaves the current one in
            // place.
            if (clip && horn->clip != clip) {
                horn->Stop();
                horn->clip = clip;
            }
        }
        if (!horn->isPlaying()) horn->Play();
    } else if (horn->isPlaying()) {
        horn->Stop();
    }
    // The siren's lamps flash while it sounds.
    if (SirenLights* lamps = mods ? SirenLights::Of(mods->siren.get()) : nullptr)
        lamps->sounding = s && horn->isPlaying() && horn->clip == s->sirenAudioClip;
}

void VX_PlayerHandler::OnCollisionEnter(const engine::Collision& collision) {
    // Once the run has ended (the level's distance reached) the bike coasts to a stop
    // and the traffic may run into it: that is no crash, or a completed level would
    // show as failed and offer a revive under the results.
    if (gameOver) return;
    const VX_KorvaneProperties* s = Settings();
    if (!s) return;
    const float threshold = static_cast<float>(s->_minimumCollisionForGameOver);
    const engine::Vector3 v = collision.relativeVelocity;
    const engine::Vector3 u = transform().up();
    // Only the last and the first contact are looked at. With no contacts both normals are zero,
    // so the strength test below gives 0 and a positive threshold ends the method there.
    const engine::Vector3 nL = collision.contactCount > 0
                                   ? collision.GetContact(collision.contactCount - 1).normal
                                   : engine::Vector3(0.0f);
    const engine::Vector3 nF =
        collision.contactCount > 0 ? collision.GetContact(0).normal : engine::Vector3(0.0f);

    // For a hit from the side the normals are at right angles to the bike's up direction, so k is
    // 1 and the test measures the speed along each normal. A closing speed of 20 counts as 20 head
    // on, but as 10 when it comes in at 60 degrees to the normal.
    const float k = 1.0f - (std::fabs(glm::dot(u, nL)) + std::fabs(glm::dot(u, nF)));
    const engine::Vector3 w = v * k;
    const float m = glm::length(w);
    const engine::Vector3 d = m > 0.00001f ? w / m : engine::Vector3(0.0f);
    if (m * std::fabs(glm::dot(d, nL)) < threshold && m * std::fabs(glm::dot(d, nF)) < threshold)
        return;

    // Reached before the layer is checked, so a hard knock against scenery breaks the near-miss
    // chain too, though it is no crash.
    combo = 0;
    const float impact = glm::length(v);
    if (impact < threshold) return;
    // The masks are compared for equality, so this matches only while trafficCarsLayer holds
    // exactly the one layer of the vehicle hit.
    if (!collision.gameObject ||
        s->trafficCarsLayer != engine::Layers::MaskOf(collision.gameObject->layer()))
        return;
    if (IsBombMode()) {
        // In bomb mode traffic costs health instead of crashing the bike: an impact of 40 takes
        // 20.
        bombHealth -= impact * 0.5f;
        return;
    }

    if (rigid) rigid->SetIsKinematic(true);
    // Further contacts can arrive during the wait, so the flag lets the sound, rumble, animation
    // and delay start only once.
    if (vX_CarCamera_Animator && !isCrashedAnimPlayed) {
        VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
        if (controller && controller->crashPng) controller->crashPng->SetActive(true);
        isCrashedAnimPlayed = true;
        if (SoundManager* sound = Sound()) sound->CrashSound();
        if (const GameData* data = GameData::Current())
            engine::Input::Rumble(data->ride.crashRumble.x, data->ride.crashRumble.y);
        vX_CarCamera_Animator->SetTrigger("Crashed");
        StartCoroutine(DelayAfterCrash(1.5f));
    }
    if (vX_CarCamera_Animator) {
        if (auto* camera =
                vX_CarCamera_Animator->gameObject().GetComponent<VX_CarCamera_Handler>()) {
            camera->gameover = true;
        }
    }
}

engine::Sequence VX_PlayerHandler::DelayAfterCrash(float wait) {
    // The wait runs on real time, so a changed time scale does not stretch it.
    co_await engine::WaitForSecondsRealtime{wait};
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (controller && controller->playTutorial) {
        OnGameOver(0.0f);
    } else {
        // gameOver is still false at this point, which leaves the run open to be continued from
        // the panel.
        RewardedPanalEnable();
    }
}

void VX_PlayerHandler::RewardedPanalEnable() {
    engine::Time::SetTimeScale(0.0f);
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (controller && controller->gameplayCanvas)
        controller->gameplayCanvas->gameObject().SetActive(false);
    if (SoundManager* sound = Sound()) sound->PanalSwitch();
    if (controller && controller->rewardedPanal) controller->rewardedPanal->SetActive(true);
}

void VX_PlayerHandler::OnGameOver(float) {
    // One run ends once: a second call (the revive countdown running out after the
    // decline button, a bomb going off after the level's end) would count the run twice.
    if (gameOver) return;
    // Listeners run while gameOver is still false and the engine is still on, so they see the run
    // in its last live state.
    OnPlayerDied.Raise(this);
    gameOver = true;
    if (sdk::BikeController* bike = carController.get()) {
        bike->canControl = false;
        bike->engineRunning = false;
    }
}

void VX_PlayerHandler::CheckForComplete() {
    // The level is unlocked first, so that it is already done when OnGameOver notifies the
    // listeners.
    if (VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance())
        controller->LevelUnlocked();
    OnGameOver(0.0f);
}

void VX_PlayerHandler::ReviveTimer() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!controller || controller->mode != Mode::TimeAttack) return;
    // The clock is refilled to the level's full time, and clearing the flag lets Update count down
    // and checkpoints add time again.
    isTimeOver = false;
    timeLeft = time[static_cast<size_t>(LevelIndex(controller))];
}

void VX_PlayerHandler::SetBikeLight(std::string_view type) {
    // The match is exact; another string leaves both lights as they are.
    if (type == "Day") {
        if (daySpotLight) daySpotLight->SetActive(true);
        if (nightSpotLight) nightSpotLight->SetActive(false);
    } else if (type == "Night") {
        if (nightSpotLight) nightSpotLight->SetActive(true);
        if (daySpotLight) daySpotLight->SetActive(false);
    }
}

void VX_PlayerHandler::SetAnimatedBike() {
    if (bikeNormal) bikeNormal->SetActive(false);
    if (bikeAnimated) bikeAnimated->SetActive(true);
}

void VX_PlayerHandler::SetNormalBike() {
    if (bikeNormal) bikeNormal->SetActive(true);
    if (bikeAnimated) bikeAnimated->SetActive(false);
}

engine::Sequence VX_PlayerHandler::StopBikeAfter(float delayTime) {
    co_await engine::WaitForSeconds{delayTime};
    // The body may be gone after the wait, so it is looked up again. Once kinematic, the bike is
    // also left alone by StuckCheck.
    if (rigid) rigid->SetIsKinematic(true);
}

engine::Sequence VX_PlayerHandler::DelayForPlayerStop_Gamplay(float delayTime) {
    return StopBikeAfter(delayTime);
}

// Runs the same sequence as DelayForPlayerStop_Gamplay: it holds the bike's body and does not
// touch the camera.
engine::Sequence VX_PlayerHandler::DelayForCameraStop_Gamplay(float delayTime) {
    return StopBikeAfter(delayTime);
}

void VX_PlayerHandler::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& trigger = other.gameObject();
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // Once the run has ended it has been paid: the bike coasting to a stop past the
    // line collects nothing more (a coin chimed and counted on the dashboard then was
    // never paid). The road ahead still has to be laid while it rolls.
    if (gameOver && !trigger.CompareTag("Generator")) return;
    if (trigger.CompareTag("CheckPoint")) {
        if (SoundManager* sound = Sound()) sound->Check_Point_TriggerSound();
        // Once the clock has run out the revive offer is on its way and the run has
        // failed: a checkpoint reached in the moment before it comes adds nothing (it
        // used to clear the time-out, so a declined offer showed the level completed).
        if (controller && controller->mode == Mode::TimeAttack && !isTimeOver) {
            if (controller->addTime_Txt) controller->addTime_Txt->gameObject().SetActive(true);
            timeLeft += controller->inrementedTime;
        }
        // Taking the tag off at once means a second contact before the trigger is re-armed matches
        // none of the branches. Rearm puts the tag back.
        trigger.SetTag("Untagged");
        StartCoroutine(Rearm(trigger, "CheckPoint"));
    }
    if (trigger.CompareTag("Coin")) {
        if (SoundManager* sound = Sound()) sound->CoinSound();
        trigger.SetTag("Untagged");
        if (VX_UIDashboardDisplay* dashboard = VX_UIDashboardDisplay::Instance.get()) {
            dashboard->IncreaseCoinScore(coinValue);
        }
        StartCoroutine(Rearm(trigger, "Coin"));
    }
    if (trigger.CompareTag("Gems")) {
        if (SoundManager* sound = Sound()) sound->CoinSound();
        // One pick-up hides the whole group of gems found under the tag but adds a single gem.
        // They are not re-armed here, unlike coins and checkpoints.
        for (engine::GameObject* gem : engine::GameObject::FindGameObjectsWithTag("Gems"))
            gem->SetActive(false);
        if (VX_UIDashboardDisplay* dashboard = VX_UIDashboardDisplay::Instance.get())
            dashboard->gemsScore = engine::Mathf::SaturatingAdd(dashboard->gemsScore, 1);
    }
    if (trigger.CompareTag("Generator")) {
        StartCoroutine(Rearm(trigger, "Generator"));
        if (auto* generator = trigger.GetComponent<Patch_Generator>())
            generator->PatchAdvance(iconicDone);
    }
}

// Switches a trigger off for half a second so that one pass fires it once, then makes it ready for
// its next use. The tag pointer is read after the wait, so it must outlive it; the callers pass
// string literals.
engine::Sequence VX_PlayerHandler::Rearm(engine::GameObject& trigger, const char* tag) {
    // The trigger can be destroyed during the wait, so afterwards it is reached only through this
    // reference, which is checked, and not through the parameter.
    engine::Ref<engine::GameObject> held = trigger;
    trigger.SetActive(false);
    co_await engine::WaitForSeconds{kTriggerRearm};
    if (engine::GameObject* t = held.get()) {
        t->SetActive(true);
        t->SetTag(tag);
    }
}

}  // namespace game
