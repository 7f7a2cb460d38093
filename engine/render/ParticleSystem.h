// ParticleSystem: many small sprites born at a rate or in bursts, moving and
// fading over their lifetime — rain and snow around the camera, the bomb's
// explosion. It simulates in Update into a pool made when it starts playing,
// so a running system allocates nothing; the renderer draws the live
// particles as camera-facing (or, for rain, velocity-stretched) quads.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
};

enum class ParticleShape {
    /// Anywhere inside a box of `shapeSize`, moving along `startDirection`.
    Box,
    /// Inside a sphere of `shapeRadius`, moving outwards.
    Sphere,
    /// From a disc of `shapeRadius`, moving along +z spread by `shapeAngle`.
    Cone,
};
enum class ParticleSpace { Local, World };
enum class ParticleRenderMode { Billboard, Stretched };

class ParticleSystem final : public Component {
public:
    // Emission.
    /// Starts playing whenever the object becomes active (first time and every time after).
    bool playOnAwake = true;
    bool looping = true;
    /// Seconds one loop lasts; a system that does not loop stops emitting after it.
    float duration = 5.0f;
    /// Particles born per second while playing.
    float emissionRate = 10.0f;
    /// Particles born at once when playing starts (explosions).
    int burstCount = 0;
    int maxParticles = 1000;

    // Each particle.
    float startLifetime = 2.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    /// Size at the end of life, as a multiple of the start size.
    float endSizeScale = 1.0f;
    Color startColor = Color::White();
    /// Colour at the end of life; the renderer blends between the two by age.
    Color endColor = Color::White();
    /// Acceleration in units per second squared, in world space.
    Vector3 gravity{0.0f};

    // Where particles are born.
    ParticleShape shape = ParticleShape::Cone;
    Vector3 shapeSize{1.0f};
    float shapeRadius = 1.0f;
    /// Cone half-angle in degrees.
    float shapeAngle = 25.0f;
    /// Box shape: the direction particles start moving in, in the object's space.
    Vector3 startDirection{0.0f, 1.0f, 0.0f};
    /// World: particles stay where they were born when the object moves; Local: they move with it.
    ParticleSpace simulationSpace = ParticleSpace::Local;

    // Drawing.
    ParticleRenderMode renderMode = ParticleRenderMode::Billboard;
    /// Stretched mode: the streak's length per unit of speed.
    float lengthScale = 0.05f;
    /// Additive blending (glowing sparks) instead of alpha blending (rain, snow).
    bool additive = false;

    void Play();
    /// Stops emitting; live particles finish their lives unless `clear` is set.
    void Stop(bool clear = false);
    void Clear();
    /// Births `count` particles now (up to the pool's room).
    void Emit(int count);
    bool isPlaying() const { return playing_; }
    /// Playing or still showing particles.
    bool isAlive() const { return playing_ || count_ > 0; }
    int particleCount() const { return count_; }
    /// The live particles, the first particleCount() of the pool, in the space of
    /// `simulationSpace`.
    const Particle* particles() const { return pool_.data(); }

    /// Advances the system by `dt` seconds; Update calls it with the frame time.
    void Simulate(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsurePool();
    void Spawn();

    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    Pcg32 random_;
};

}  // namespace engine
