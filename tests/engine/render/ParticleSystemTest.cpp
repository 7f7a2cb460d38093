/*
 * Steps particle systems through emission, ageing, stopping and hiding, and checks how many
 * particles are left and where they are. Time advances either by whole Runtime frames or by
 * Simulate, which moves one system on by the given seconds. Fields are set before the system first
 * steps, since they decide what it emits.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

TEST(ParticleSystem, EmitsAtItsRateUpToItsPoolAndStopsEmittingOnStop) {
    Runtime rt;
    ParticleSystem& ps = GameObject::Create("Rain").AddComponent<ParticleSystem>();
    ps.emissionRate = 100.0f;
    ps.startLifetime = 10.0f;
    ps.maxParticles = 150;
    EXPECT_TRUE(ps.isPlaying());  // plays on awake
    rt.RunFrames(50, 50.0);       // one second
    EXPECT_NEAR(ps.particleCount(), 100, 2);
    const Particle* pool = ps.particles();
    // Two more seconds at 100 a second would make 300, well inside the 10-second lifetime, so only
    // maxParticles holds the count at 150.
    rt.RunFrames(100, 50.0);
    EXPECT_EQ(ps.particleCount(), 150);  // the pool's room, and the same pool
    EXPECT_EQ(ps.particles(), pool);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(ps.isAlive());
    // 600 frames at 50 a second are 12 seconds, longer than the 10-second lifetime.
    rt.RunFrames(600, 50.0);  // every particle's life runs out
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, BurstOnceWithoutLoopingAndParticlesDieOfAge) {
    Runtime rt;
    // Created inactive, so the system can't play on awake before its fields are set; SetActive
    // then fires the burst at once.
    GameObject& go = GameObject::Create({.name = "Boom", .active = false});
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.looping = false;
    ps.duration = 0.5f;
    ps.emissionRate = 0.0f;
    ps.burstCount = 40;
    ps.startLifetime = 1.0f;
    ps.shape = ParticleShape::Sphere;
    go.SetActive(true);
    EXPECT_EQ(ps.particleCount(), 40);
    // 0.6 s is past the duration of 0.5 but short of the lifetime of 1, so emission has ended
    // while the particles live on.
    ps.Simulate(0.6f);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 40);
    // Their age is now 1.1 s.
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST(ParticleSystem, WorldSpaceParticlesStayBehindWhenTheObjectMoves) {
    Runtime rt;
    for (ParticleSpace space : {ParticleSpace::World, ParticleSpace::Local}) {
        GameObject& go = GameObject::Create({.name = "Snow", .position = {100, 0, 0}});
        ParticleSystem& ps = go.AddComponent<ParticleSystem>();
        ps.playOnAwake = false;
        ps.simulationSpace = space;
        ps.shape = ParticleShape::Box;
        // With no extent and no start speed, the particle starts exactly at the object's position.
        ps.shapeSize = Vector3(0.0f);
        ps.startSpeed = 0.0f;
        ps.gravity = {0, -10, 0};
        ps.Emit(1);
        go.transform().SetPosition({0, 0, 0});
        ps.Simulate(0.5f);
        const Particle& p = ps.particles()[0];
        // Gravity has no x part, so x shows only whether the particle followed the object from 100
        // to 0.
        EXPECT_NEAR(p.position.x, space == ParticleSpace::World ? 100.0f : 0.0f, 1e-4f);
        EXPECT_NEAR(p.velocity.y, -5.0f, 1e-4f);
    }
}

TEST(ParticleSystem, HidingClearsAndStopsAndShowingPlaysAgain) {
    Runtime rt;
    GameObject& go = GameObject::Create("Snow");
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.Emit(10);
    go.SetActive(false);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(ps.isPlaying());
    // The flag is read at each showing, not just the first.
    ps.playOnAwake = false;
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_FALSE(ps.isPlaying());
}

}  // namespace
}  // namespace engine
