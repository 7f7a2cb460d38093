/*
 * Rolls a wheel's model with the bike: Start finds the controller, then Update turns speed and
 * direction into degrees about the local x axis.
 */
#include "sdk/vehicle/WheelCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "sdk/vehicle/BikeController.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace sdk {

void WheelCollider::Start() {
    bike_ = VehiclePhysics::FindController(gameObject());
}

void WheelCollider::Update() {
    const BikeController* bike = bike_.get();
    if (!bike || radius <= 0.0f) return;
    if (!model) model = transform().GetChild(0);
    engine::Transform* m = model.get();
    if (!m) return;
    const float metresPerSecond = bike->speed / 3.6f * static_cast<float>(bike->direction);
    // At 36 km/h a 0.5 m wheel turns 10 / 0.5 = 20 radians, about 1146 degrees, a second.
    const float turn =
        metresPerSecond / radius * engine::Time::deltaTime() * engine::Mathf::Rad2Deg;
    rolled_ = std::fmod(rolled_ + turn, 360.0f);
    if (rolled_ < 0.0f) rolled_ += 360.0f;
    m->SetLocalEulerAngles({rolled_, 0.0f, 0.0f});
}

}  // namespace sdk
