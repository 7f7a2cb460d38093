/*
 * Runs a particle effect in a fixed pool whose first `count_` entries are the live particles. Play
 * starts the clock and the opening burst, and each Update then ages and moves the live particles
 * before adding new ones, so a newborn first moves on the next step. Births from bursts, the
 * steady rate and outside callers all pass through Emit, which stops when the pool is full.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace engine {
namespace {

float Uniform(Pcg32& r, float lo, float hi) {
    return lo + (hi - lo) * r.NextFloatInclusive();
}

// Draws points in the enclosing cube until one lands in the sphere, which about half do. The cap
// of 16 tries bounds the cost, with the centre as the fallback.
Vector3 InsideUnitSphere(Pcg32& r) {
    for (int i = 0; i < 16; ++i) {
        const Vector3 p(Uniform(r, -1, 1), Uniform(r, -1, 1), Uniform(r, -1, 1));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
    return Vector3(0.0f);
}

}  // namespace

void ParticleSystem::Awake() {
    // Its own stream, so that effects never shift the game's seeded random sequence.
    random_.Seed(0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(id().index) << 20));
}

// Each time the effect's object is shown again it plays again (snow on a level, a
// pooled explosion), as when it first woke.
void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    if (isAlive()) Simulate(Time::deltaTime());
}

void ParticleSystem::EnsurePool() {
    const size_t want = static_cast<size_t>(std::max(maxParticles, 0));
    if (pool_.size() != want) {
        pool_.assign(want, Particle{});
        count_ = std::min(count_, static_cast<int>(want));
    }
}

void ParticleSystem::Play() {
    EnsurePool();
    // Playing again while already playing changes nothing, so the burst is not repeated; a restart
    // needs Stop first.
    if (!playing_) {
        playing_ = true;
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        if (burstCount > 0) Emit(burstCount);
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    count_ = 0;
}

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count && count_ < static_cast<int>(pool_.size()); ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    Particle& p = pool_[static_cast<size_t>(count_++)];
    Vector3 pos(0.0f), dir(0.0f, 0.0f, 1.0f);
    switch (shape) {
        case ParticleShape::Box:
            pos = Vector3(Uniform(random_, -0.5f, 0.5f), Uniform(random_, -0.5f, 0.5f),
                          Uniform(random_, -0.5f, 0.5f)) *
                  shapeSize;
            dir = Vec3::Normalized(startDirection);
            break;
        case ParticleShape::Sphere: {
            const Vector3 s = InsideUnitSphere(random_);
            pos = s * shapeRadius;
            dir = Vec3::Normalized(s);
            // A sample at the centre has no outward direction, so it goes up.
            if (glm::dot(dir, dir) == 0.0f) dir = Vector3(0, 1, 0);
            break;
        }
        case ParticleShape::Cone: {
            const float a = Uniform(random_, 0.0f, 2.0f * Mathf::PI);
            // The square root spreads births evenly over the disc: a draw of 0.25 gives radius
            // 0.5, and that inner circle holds a quarter of the area.
            const float r = std::sqrt(random_.NextFloatInclusive());
            const Vector3 disc(std::cos(a) * r, std::sin(a) * r, 0.0f);
            pos = disc * shapeRadius;
            // Particles at the rim lean by the full angle and those at the centre go straight
            // ahead. The clamp stays short of 90 degrees, where the tangent has no finite value.
            const float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
            dir = Vec3::Normalized(Vector3(disc.x * spread, disc.y * spread, 1.0f));
            break;
        }
    }
    Vector3 vel = dir * startSpeed;
    if (simulationSpace == ParticleSpace::World) {
        const Transform& t = transform();
        pos = t.TransformPoint(pos);
        vel = t.TransformDirection(vel);
    }
    p.position = pos;
    p.velocity = vel;
    p.age = 0.0f;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    EnsurePool();
    // Gravity is a world acceleration; local particles take it in the object's axes.
    const Vector3 g = simulationSpace == ParticleSpace::World
                          ? gravity
                          : transform().InverseTransformDirection(gravity);
    for (int i = 0; i < count_;) {
        Particle& p = pool_[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[static_cast<size_t>(--count_)];  // swap-remove: order does not matter
            // `i` stays put because the particle moved into this slot has not been aged yet.
            continue;
        }
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // A stopped system gets this far so that its remaining particles live out their time.
    if (!playing_) return;
    time_ += dt;
    // Fractions of a birth carry over between frames: at 10 per second and 0.016 s steps, the
    // seventh step reaches 1.12, one particle is born and 0.12 remains.
    emitDebt_ += emissionRate * dt;
    const int births = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(births);
    Emit(births);
    if (time_ >= duration) {
        if (looping) {
            // Keeps the overshoot so loops do not drift: 5.02 s into a 5 s loop becomes 0.02.
            time_ = std::fmod(time_, std::max(duration, 1e-3f));
            if (burstCount > 0) Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

}  // namespace engine
