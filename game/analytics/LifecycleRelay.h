// LifecycleRelay: turns the moments in its object's life — first active,
// enabled, disabled, destroyed — into lists of calls the scene wires (usually
// to VantryListener). The base of the two relay components OnEvent_Vantry and
// OnEventHandler, which screens and panels carry.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace DRAV {

class LifecycleRelay : public engine::Behaviour {
public:
    engine::Event<> start;
    engine::Event<> onEnable;
    engine::Event<> onDisable;
    engine::Event<> onDestroy;

    void Start() override { start.Raise(); }
    void OnEnable() override { onEnable.Raise(); }
    void OnDisable() override { onDisable.Raise(); }
    void OnDestroy() override { onDestroy.Raise(); }
};

}  // namespace DRAV
