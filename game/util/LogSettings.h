// LogSettings: switches the event log (Logger) on or off for the launch, makes
// sure its file exists, and logs "Tap" to the engine's log for every touch that
// ends without having moved further than a drag — a quick check of touch input
// on a device. Sits in a scene; unlike other singletons it neither registers
// itself nor survives scene loads.
#pragma once

#include "engine/math/MathTypes.h"
#include "game/util/Singleton.h"

namespace game {

class LogSettings : public QOVA::Singleton<LogSettings> {
public:
    bool isActive = true;

    /// Sets the logger's switch and creates the file; replaces the singleton's step.
    void Awake() override;
    /// A drag is a move of more than 15 % of the screen's height.
    void Start() override;
    void Update() override;

    engine::Vector3 _fp{0.0f};
    engine::Vector3 _lp{0.0f};
    float _dragDistance = 0.0f;
};

}  // namespace game
