/*
 * Turns the bike's speed, throttle, brake and boosts into the pitch and volume of five looping
 * sources. Start creates the sources silent and playing, and Update then only changes their
 * settings each frame, so a sound that should not be heard is one at volume zero. A clip that was
 * not set leaves its reference empty, and Update passes over that sound. The clips must therefore
 * be in place before Start runs.
 */
#include "sdk/vehicle/BikeEngineSound.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/BikeTuning.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace sdk {

using engine::Mathf;

namespace {

const BikeTuning& Tuning() {
    return VehiclePhysics::CurrentTuning();
}

}  // namespace

engine::Ref<engine::AudioSource> BikeEngineSound::Loop(const char* name,
                                                       const engine::AudioClipPtr& clip) {
    if (!clip) return {};
    engine::GameObject& go = engine::GameObject::Create(
        {.name = name, .parent = &transform(), .layer = gameObject().layer()});
    auto& source = go.AddComponent<engine::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.playOnAwake = false;
    source.volume = 0.0f;
    source.priority = 32;  // the rider's own bike is heard before the traffic
    source.Play();
    return source;
}

void BikeEngineSound::Start() {
    bike_ = GetComponent<BikeController>();
    engine_ = Loop("EngineSound", engineClip);
    wind_ = Loop("WindSound", windClip);
    tyre_ = Loop("TyreSound", tyreClip);
    nitro_ = Loop("NitroSound", nitroClip);
    turbo_ = Loop("TurboSound", turboClip);
}

void BikeEngineSound::Update() {
    const BikeController* bike = bike_.get();
    if (!bike) return;
    const BikeTuning& t = Tuning();
    const float dt = engine::Time::deltaTime();
    // A running boost can carry the speed past maxSpeed; the clamp then holds the fraction at 1.
    // The lower bound of 1 keeps the division away from zero.
    const float fraction = Mathf::Clamp01(std::fabs(bike->speed) / std::max(bike->maxSpeed, 1.0f));
    const float throttle = bike->engineRunning ? Mathf::Clamp01(bike->throttleInput) : 0.0f;

    // Each gear covers an equal part of the speed range; within it the revs climb
    // from a third of the way up to the top, and fall back as the next one engages.
    const int gears = std::max(1, static_cast<int>(t.soundGears));
    const float position = fraction * static_cast<float>(gears);
    // With 5 gears, half speed gives position 2.5: gear 2, halfway through it. At full speed
    // position is 5, so the cap keeps gear 4 and inGear comes out as 1.
    const int gear = std::min(gears - 1, static_cast<int>(position));
    const float inGear = Mathf::Clamp01(position - static_cast<float>(gear));
    if (gear != gear_) {
        // Only a change upwards starts the dip in volume; changing down just records the gear.
        if (gear > gear_) shiftDip_ = t.soundShiftTime;
        gear_ = gear;
    }
    const float moving = Mathf::Clamp01(std::fabs(bike->speed) / 5.0f);
    // Below 5 km/h the revs blend from the throttle's own (up to 0.45 at a standstill) to the
    // gear's, so the engine can be revved while the bike stands.
    const float wanted = Mathf::Lerp(throttle * 0.45f, 0.3f + 0.7f * inGear, moving);
    // Limiting the rate makes the drop at a gear change audible as a fall: from 1 to 0.3 at a rate
    // of 2 takes 0.35 s.
    revs_ = Mathf::MoveTowards(revs_, wanted, t.soundRevRate * dt);
    shiftDip_ = std::max(0.0f, shiftDip_ - dt);

    if (engine::AudioSource* e = engine_.get()) {
        const float dip = shiftDip_ > 0.0f ? 1.0f - t.soundShiftDip : 1.0f;
        e->pitch = Mathf::Lerp(t.soundIdlePitch, t.soundTopPitch, revs_);
        // Throttle weighs more than revs, so letting go at high revs quietens the engine at once
        // while its pitch stays up.
        e->volume = bike->engineRunning ? Mathf::Lerp(t.soundIdleVolume, t.soundFullVolume,
                                                      0.4f * revs_ + 0.6f * throttle) *
                                              dip
                                        : 0.0f;
    }
    if (engine::AudioSource* w = wind_.get()) {
        w->volume = t.soundWindVolume * fraction * fraction;
        w->pitch = 0.8f + 0.5f * fraction;
    }
    if (engine::AudioSource* y = tyre_.get()) {
        // No hiss up to 5 km/h, all of it from 40 km/h.
        const float grip = Mathf::Clamp01((std::fabs(bike->speed) - 5.0f) / 35.0f);
        y->volume = t.soundTyreVolume * Mathf::Clamp01(bike->brakeInput) * grip;
    }
    // The step is scaled by each sound's own full volume, so a whole fade takes 1 / soundBoostFade
    // seconds however loud the sound is set: 0.25 s at 4.
    const float fade = t.soundBoostFade * dt;
    if (engine::AudioSource* n = nitro_.get()) {
        n->volume = Mathf::MoveTowards(n->volume, bike->nos().active() ? t.soundNitroVolume : 0.0f,
                                       fade * t.soundNitroVolume);
    }
    if (engine::AudioSource* b = turbo_.get()) {
        b->volume =
            Mathf::MoveTowards(b->volume, bike->turbo().active() ? t.soundTurboVolume : 0.0f,
                               fade * t.soundTurboVolume);
        b->pitch = 0.8f + 0.6f * revs_;
    }
}

}  // namespace sdk
