/*
 * Watches the camera and the player's crash flag after the frame's updates, and poses the bike
 * model to suit. The camera's distance from the eyes decides whether the rider's upper body is
 * drawn or only casts shadows. When the crash flag rises, the model starts a hand-integrated
 * tumble from its rest pose; when it falls, the pose and the controls hidden at the crash come
 * back. The rest pose is read once in Start, so the model must stand at rest by then.
 */
#include "game/gameplay/BikeModelMotion.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "sdk/vehicle/BikeController.h"

namespace game {

namespace {

constexpr float kGravity = 9.81f;

}  // namespace

void BikeModelMotion::Start() {
    engine::Transform& root = transform().root();
    bike_ = root.gameObject().GetComponent<sdk::BikeController>();
    player_ = root.gameObject().GetComponent<VX_PlayerHandler>();
    restPosition_ = transform().localPosition();
    restRotation_ = transform().localRotation();
}

void BikeModelMotion::LateUpdate() {
    const float dt = engine::Time::deltaTime();
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform* eye = eyes.get();
    // A tumbling model never counts as inside, so the rider's body is drawn again during a crash
    // even with the camera close by.
    const bool inside =
        camera && eye && !tumbling_ &&
        engine::Vec3::Distance(camera->transform().position(), eye->position()) < insideReach;
    if (inside != inside_) {
        inside_ = inside;
        for (const auto& ref : upperBody) {
            if (engine::MeshRenderer* r = ref.get()) r->shadowsOnly = inside;
        }
    }

    const VX_PlayerHandler* player = player_.get();
    const bool crashed = player && player->isCrashedAnimPlayed;
    // Starting comes before the step below, so the first tumble step runs in the same frame that
    // the crash is noticed.
    if (crashed && !tumbling_) StartTumble();
    if (!crashed && tumbling_) EndTumble();
    if (tumbling_) Tumble(dt);
}

void BikeModelMotion::StartTumble() {
    tumbling_ = true;
    tumbleTime_ = 0.0f;
    const sdk::BikeController* bike = bike_.get();
    // Dividing by 3.6 turns km/h into m/s: a bike at 36 km/h gives 10 m/s, times the default 1.15
    // makes 11.5. Without a bike it is thrown on at 5.
    const float forward = bike ? bike->speed / 3.6f * throwOn : 5.0f;
    velocity_ = {0.0f, throwUp, forward};
    angles_ = engine::Vector3(0.0f);
    for (const auto& ref : crashEffects) {
        if (engine::ParticleSystem* p = ref.get()) p->Play();
    }
    VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    // Only controls that are showing are hidden and remembered, so the end of the tumble won't
    // show controls that something else had already hidden.
    if (controller && controller->gamePlayComponents &&
        controller->gamePlayComponents->activeSelf()) {
        hiddenControls_ = controller->gamePlayComponents;
        hiddenControls_->SetActive(false);
    }
}

void BikeModelMotion::Tumble(float dt) {
    tumbleTime_ += dt;
    engine::Vector3 at = transform().localPosition();
    // Thrown up and on, it falls back to the road and slides to a stop on its side.
    velocity_.y -= kGravity * dt;
    at += velocity_ * dt;
    // The rest height acts as the road. On it the fall stops and the slide loses speed, by 5% in a
    // step of 0.02 s; the clamp keeps a step longer than 0.4 s from reversing it.
    if (at.y <= restPosition_.y) {
        at.y = restPosition_.y;
        velocity_.y = 0.0f;
        velocity_.z *= std::max(0.0f, 1.0f - 2.5f * dt);
    }
    // Falls from 1 to 0 over 1.6 s, fading the spin while the pull towards lying flat grows: both
    // are 0.5 at 0.8 s. From 1.6 s on, the roll is held at 90 degrees and the pitch at 0.
    const float settle = std::max(0.0f, 1.0f - tumbleTime_ / 1.6f);
    angles_ += spin * (settle * dt);
    // Coming to rest lying on its side.
    angles_.z = engine::Mathf::Lerp(angles_.z, 90.0f, 1.0f - settle);
    angles_.x = engine::Mathf::Lerp(angles_.x, 0.0f, 1.0f - settle);
    transform().SetLocalPosition(at);
    transform().SetLocalRotation(restRotation_ * engine::Quat::Euler(angles_));
}

void BikeModelMotion::EndTumble() {
    tumbling_ = false;
    transform().SetLocalPosition(restPosition_);
    transform().SetLocalRotation(restRotation_);
    if (engine::GameObject* controls = hiddenControls_.get()) controls->SetActive(true);
    hiddenControls_ = nullptr;
}

}  // namespace game
