// PhysicsScene: the fixture the physics tests share — a runtime, a physics
// world, a ground plane on its own layer, and helpers that build boxes and a
// component recording every contact callback.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/ContactReceiver.h"
#include "engine/physics/GroundCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {

// Layers apart from the default 0, so that a test can switch off one pair without touching the
// other objects.
constexpr int kGroundLayer = 9;
constexpr int kTrafficLayer = 10;
constexpr int kVolumeLayer = 11;

// Filled by a Recorder but owned by the fixture, so entries remain readable after the recorded
// object is destroyed.
struct ContactLog {
    struct Entry {
        std::string what;  // "collision enter", "trigger stay", ...
        std::string other;
        engine::Collision collision;
        // The value of steps when the callback came; differences between entries give durations in
        // fixed steps.
        int step = 0;
    };
    std::vector<Entry> entries;
    int steps = 0;

    // An empty other matches any partner.
    int Count(const std::string& what, const std::string& other = "") const {
        int n = 0;
        for (const auto& e : entries)
            n += (e.what == what && (other.empty() || e.other == other)) ? 1 : 0;
        return n;
    }
    // Returns the earliest match or null. The pointer goes into a vector, so a callback recorded
    // later may invalidate it; read it before running more frames.
    const Entry* First(const std::string& what, const std::string& other = "") const {
        for (const auto& e : entries) {
            if (e.what == what && (other.empty() || e.other == other)) return &e;
        }
        return nullptr;
    }
};

class Recorder final : public engine::Behaviour, public engine::ContactReceiver {
public:
    explicit Recorder(ContactLog& log) : log_(log) {}
    // Counts fixed updates of this object only, so the count stands still while the object is
    // inactive.
    void FixedUpdate() override { ++log_.steps; }
    void OnCollisionEnter(const engine::Collision& c) override { Add("collision enter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("collision stay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("collision exit", c); }
    void OnTriggerEnter(engine::Collider& o) override { Add("trigger enter", o.name()); }
    void OnTriggerStay(engine::Collider& o) override { Add("trigger stay", o.name()); }
    void OnTriggerExit(engine::Collider& o) override { Add("trigger exit", o.name()); }

private:
    void Add(const char* what, const engine::Collision& c) {
        // Copies the collision into the entry, because tests read it after the callback has
        // returned.
        log_.entries.push_back({what, c.gameObject->name(), c, log_.steps});
    }
    void Add(const char* what, const std::string& other) {
        // Trigger callbacks bring only a collider, so the entry's collision stays at its defaults.
        log_.entries.push_back({what, other, {}, log_.steps});
    }
    ContactLog& log_;
};

class PhysicsScene : public ::testing::Test {
protected:
    engine::GameObject& Ground() {
        auto& g = engine::GameObject::Create({.name = "Ground", .layer = kGroundLayer});
        g.AddComponent<engine::GroundCollider>();
        return g;
    }

    // Without body the box is a plain collider with no Rigidbody, and Body must not be called on
    // it.
    engine::GameObject& Box(const std::string& name, engine::Vector3 pos, engine::Vector3 size,
                            bool body, int layer = 0) {
        auto& go = engine::GameObject::Create({.name = name, .layer = layer, .position = pos});
        go.AddComponent<engine::BoxCollider>(size);
        if (body) go.AddComponent<engine::Rigidbody>();
        return go;
    }

    // Dereferences the component without a check, so the object must have a Rigidbody.
    static engine::Rigidbody& Body(engine::GameObject& go) {
        return *go.GetComponent<engine::Rigidbody>();
    }

    // Logs first, so the runtime's teardown can still write into them.
    ContactLog logA;
    ContactLog logB;
    engine::Runtime rt;
    // Declared last, so it is built after the runtime and destroyed before it.
    engine::PhysicsWorld physics;
};

}  // namespace physics_test
