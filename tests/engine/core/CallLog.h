// CallLog: a component that appends its lifecycle calls to a shared log, so a
// test can compare the order of calls across several components.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::testing {

using Calls = std::vector<std::string>;

class CallLog : public Behaviour {
public:
    CallLog(Calls& log, std::string tag) : log_(&log), tag_(std::move(tag)) {}
    void Awake() override { Add("Awake"); }
    void OnEnable() override { Add("OnEnable"); }
    void Start() override { Add("Start"); }
    void FixedUpdate() override { Add("FixedUpdate"); }
    void Update() override { Add("Update"); }
    void LateUpdate() override { Add("LateUpdate"); }
    void OnDisable() override { Add("OnDisable"); }
    void OnDestroy() override { Add("OnDestroy"); }

private:
    void Add(const char* what) { log_->push_back(tag_ + "." + what); }
    Calls* log_;
    std::string tag_;
};

}  // namespace engine::testing
