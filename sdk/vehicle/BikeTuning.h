// BikeTuning: how the bike controller drives — engine pull against speed,
// brakes, resistance, steering across the road, heading limits and input
// smoothing — plus the package's default settings. Read from
// assets/vehicle/bike_physics.json; each bike scales steering and braking by
// its own handling and braking from the bike list.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/KeyCode.h"
#include "sdk/vehicle/BikeBoost.h"
#include "sdk/vehicle/VehicleSettings.h"

namespace sdk {

struct BikeTuning {
    // Body.
    float mass = 220.0f;  // kg
    float angularDrag = 0.5f;
    float centreOfMassHeight =
        -0.2f;  // local y of the centre of mass when the bike has no "COM" child

    // Engine: forward acceleration (m/s²) at full throttle against the fraction of
    // top speed, net of resistance; resistance slows the bike as throttle eases.
    std::vector<std::pair<float, float>> accelerationCurve{
        {0.0f, 7.0f}, {0.5f, 5.0f}, {0.85f, 2.5f}, {1.0f, 0.0f}};
    float rollingResistance = 0.3f;      // m/s²
    float airDrag = 0.0005f;             // m/s² per (m/s)²
    float overspeedDeceleration = 4.0f;  // m/s² while above top speed

    // Brakes (m/s²), from handling 0 to 1 of the bike list's braking.
    float brakeDecelerationMin = 7.0f;
    float brakeDecelerationMax = 14.0f;

    // Reverse: engaged by holding the brake at a standstill.
    float reverseMaxSpeed = 15.0f;     // km/h
    float reverseAcceleration = 3.0f;  // m/s²
    float reverseEngageDelay = 1.0f;   // s

    // Steering across the road at full lock (m/s), from handling 0 to 1.
    float lateralSpeedMin = 3.5f;
    float lateralSpeedMax = 7.0f;
    float lateralAcceleration = 14.0f;  // m/s² towards the wanted sideways speed
    float fullSteerSpeed = 40.0f;       // km/h; slower, the sideways speed shrinks with it
    float yawLimit = 12.0f;             // degrees the bike may turn away from the road
    float yawResponse = 8.0f;           // 1/s, how fast the heading follows the travel

    // Input smoothing, in input units per second.
    float steerRate = 5.0f;
    float steerReturnRate = 7.0f;
    float throttleRate = 4.0f;
    float throttleReleaseRate = 8.0f;
    float brakeRate = 6.0f;
    float brakeReleaseRate = 10.0f;
    float tiltSensitivity = 2.5f;  // steer per g of sideways tilt
    float tiltDeadZone = 0.05f;    // g
    /// A game pad's left stick reads as at rest within this distance of its centre (a
    /// worn stick drifts), and the rest of its travel is stretched over the full range.
    float stickDeadZone = 0.2f;
    /// The same for the triggers, from their rest.
    float triggerDeadZone = 0.1f;

    // Sound: the engine's pitch factor from idle to the top of a gear, its volume
    // from idle to full throttle at the top of a gear, the gears over the speed
    // range, how fast the revs follow (1/s), the volume's dip at a change (a
    // fraction, for seconds); wind at top speed and the tyres under full braking.
    float soundIdlePitch = 0.7f;
    float soundTopPitch = 1.9f;
    float soundIdleVolume = 0.35f;
    float soundFullVolume = 0.9f;
    float soundGears = 5.0f;
    float soundRevRate = 6.0f;
    float soundShiftDip = 0.4f;
    float soundShiftTime = 0.15f;
    float soundWindVolume = 0.5f;
    float soundTyreVolume = 0.6f;
    // The boosts' roar and whistle while they run, and how fast they swell and fade (1/s).
    float soundNitroVolume = 0.8f;
    float soundTurboVolume = 0.5f;
    float soundBoostFade = 6.0f;

    // Boosts: nitrous is a short hard kick, the turbo a longer, milder pull. Each
    // fires from its key (or its on-screen button) on a bike that has it.
    BoostTuning nos{3.0f, 10.0f, 40.0f, 6.0f};
    BoostTuning turbo{6.0f, 14.0f, 15.0f, 3.0f};
    engine::KeyCode nosKey = engine::KeyCode::LeftShift;
    engine::KeyCode turboKey = engine::KeyCode::E;

    VehicleSettings settings;

    /// Forward acceleration at this fraction of top speed (0 at and past the end).
    float AccelerationAt(float speedFraction) const;

    /// Reads a tuning file. On failure returns nothing and sets `error` to the
    /// file, the place in it and what is wrong.
    static std::optional<BikeTuning> Load(const std::filesystem::path& file, std::string& error);
    static std::optional<BikeTuning> Parse(const std::string& text, const std::string& fileName,
                                           std::string& error);
};

}  // namespace sdk
