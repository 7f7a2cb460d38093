// One fixed physics step of a busy highway: 60 traffic bodies (2 x 1.5 x 4.5
// boxes on a child, driving forward with their velocity eased each step as
// the traffic does), each with its look-ahead trigger volume listening for
// the car in front, the bike and the ground.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "bench/common/AllocationCounter.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

constexpr int kTraffic = 8;
constexpr int kVolume = 9;
constexpr int kGround = 10;
constexpr int kPlayer = 11;

// What a traffic car does each step: ease towards its speed, hear the car ahead.
class Driver final : public engine::Behaviour, public engine::ContactReceiver {
public:
    explicit Driver(float cruise) : cruise_(cruise) {}
    void Awake() override { body_ = GetComponent<engine::Rigidbody>(); }
    void FixedUpdate() override {
        const float wanted = cruise_ * engine::Mathf::Clamp01((distance_ - 10.0f) / 50.0f);
        const engine::Vector3 target = transform().forward() * wanted;
        body_->SetVelocity(engine::Vec3::Lerp(body_->velocity(), target, 0.06f));
        body_->SetAngularVelocity(body_->angularVelocity() * 0.8f);
        distance_ = std::min(50.0f, distance_ + 0.5f);
    }
    void OnTriggerStay(engine::Collider& other) override {
        if (other.isTrigger() || other.gameObject().layer() != kTraffic) return;
        distance_ = glm::length(other.transform().position() - transform().position());
    }

private:
    float cruise_;
    float distance_ = 50.0f;
    engine::Rigidbody* body_ = nullptr;
};

// Keeps the bike riding and puts cars that fell behind or ran ahead back in
// front of it, as the traffic pool does.
class Recycler final : public engine::Behaviour {
public:
    Recycler(engine::Rigidbody& bike, std::vector<engine::Transform*> cars)
        : bike_(bike), cars_(std::move(cars)) {}
    void FixedUpdate() override {
        bike_.SetVelocity({0, bike_.velocity().y, 25});
        const float z = bike_.transform().position().z;
        for (engine::Transform* car : cars_) {
            const float cz = car->position().z;
            if (z <= cz + 15.0f && z >= cz - 325.0f) continue;
            seed_ = seed_ * 1664525u + 1013904223u;
            const engine::Vector3 spot(lanes_[(seed_ >> 8) % 4], 0.0f,
                                       z + 20.0f + static_cast<float>((seed_ >> 12) % 230));
            // The pool's clipping test: a spot on another car is not used this time.
            bool clear = true;
            for (engine::Transform* otherCar : cars_) {
                const engine::Vector3 d = otherCar->position() - spot;
                clear = clear && (std::fabs(d.x) > 2.0f || std::fabs(d.z) > 8.0f);
            }
            if (clear) car->SetPositionAndRotation(spot, engine::IdentityRotation());
        }
    }

private:
    engine::Rigidbody& bike_;
    std::vector<engine::Transform*> cars_;
    uint32_t seed_ = 12345u;
    const float lanes_[4] = {-5.25f, -1.75f, 1.75f, 5.25f};
};

struct Highway {
    engine::Runtime rt;
    engine::PhysicsWorld physics;
    std::vector<Driver*> drivers;
    Recycler* recycler = nullptr;

    // What the components do in one fixed step before physics runs.
    void Drive() {
        recycler->FixedUpdate();
        for (Driver* d : drivers)
            d->FixedUpdate();
    }

    Highway() {
        // The game's collision matrix (assets/settings.json): volumes see traffic
        // only, and traffic, held at its height, never touches the road.
        physics.IgnoreLayerCollision(kVolume, 0);
        physics.IgnoreLayerCollision(kVolume, kVolume);
        physics.IgnoreLayerCollision(kVolume, kGround);
        physics.IgnoreLayerCollision(kVolume, kPlayer);
        physics.IgnoreLayerCollision(kTraffic, kGround);
        engine::GameObject::Create({.name = "Ground", .layer = kGround})
            .AddComponent<engine::GroundCollider>();
        const float lanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
        std::vector<engine::Transform*> cars;
        for (int i = 0; i < 60; ++i) {
            const float x = lanes[i % 4];
            const float z = 12.0f * static_cast<float>(i / 4) + 3.0f * static_cast<float>(i % 4);
            auto& car = engine::GameObject::Create(
                {.name = "Car", .layer = kTraffic, .position = {x, 0.0f, z}});
            auto& body = car.AddComponent<engine::Rigidbody>();
            body.SetMass(1200.0f);
            body.SetDrag(1.0f);
            body.SetAngularDrag(4.0f);
            body.SetMaxAngularVelocity(2.5f);
            body.SetConstraints(engine::RigidbodyConstraints::FreezePositionY |
                                engine::RigidbodyConstraints::FreezeRotationX |
                                engine::RigidbodyConstraints::FreezeRotationZ);
            auto& shell = engine::GameObject::Create(
                {.name = "Body", .parent = &car.transform(), .layer = kTraffic});
            shell.AddComponent<engine::BoxCollider>(engine::Vector3(2.0f, 1.5f, 4.5f),
                                                    engine::Vector3(0, 0.75f, 0));
            auto& volume = engine::GameObject::Create(
                {.name = "TriggerVolume", .parent = &car.transform(), .layer = kVolume});
            volume.AddComponent<engine::BoxCollider>(engine::Vector3(3.0f, 1.5f, 18.0f),
                                                     engine::Vector3(0, 0.75f, 6.75f), true);
            drivers.push_back(&car.AddComponent<Driver>(8.0f + static_cast<float>(i % 5)));
            cars.push_back(&car.transform());
        }
        auto& bike = engine::GameObject::Create(
            {.name = "Bike", .layer = kPlayer, .position = {0, 0.0f, -10}});
        auto& body = bike.AddComponent<engine::Rigidbody>();
        body.SetMass(220.0f);
        body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationX |
                            engine::RigidbodyConstraints::FreezeRotationZ);
        body.SetVelocity({0, 0, 25});
        bike.AddComponent<engine::BoxCollider>(engine::Vector3(0.8f, 1.2f, 2.0f),
                                               engine::Vector3(0, 0.6f, 0))
            .SetFriction(0.0f);
        recycler = &bike.AddComponent<Recycler>(body, std::move(cars));
        rt.RunFrames(50, 50.0);  // settle: pairs found, contacts made
    }
};

// The physics module's own step: sync, Bullet, write-back, contact reports.
void BM_PhysicsStep60Traffic(benchmark::State& state) {
    Highway world;
    long long allocations = 0;
    for (auto _ : state) {
        world.Drive();
        const bench::AllocationCounter counter;
        const auto start = std::chrono::steady_clock::now();
        world.physics.FixedStep(0.02f);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        allocations += counter.count();
    }
    state.counters["touching"] = world.physics.stats().touchingPairs;
    state.counters["allocs/step"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep60Traffic)
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A whole frame holding exactly one fixed step, the traffic's FixedUpdates included.
void BM_FrameWithOneFixedStep60Traffic(benchmark::State& state) {
    Highway world;
    for (auto _ : state)
        world.rt.Tick(0.02);
}
BENCHMARK(BM_FrameWithOneFixedStep60Traffic)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
