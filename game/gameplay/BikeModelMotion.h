// BikeModelMotion: brings the bike's model to life (its wheels roll on their
// wheel colliders). While the camera sits at the rider's eyes it draws the rider's
// body, arms and helmet as shadows only (they would fill the view); and when the
// bike crashes it throws sparks and debris and tumbles the model along the road
// while the bike's body stays kinematic where it crashed, hiding the on-screen
// controls, until a revive sets everything back. It sits on a model object of
// the bike templates; the template builder fills it in.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class GameObject;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace sdk {
class BikeController;
}

namespace game {

class VX_PlayerHandler;

class BikeModelMotion : public engine::Behaviour {
public:
    /// Drawn as shadows only while the camera is within `insideReach` of `eyes`.
    std::vector<engine::Ref<engine::MeshRenderer>> upperBody;
    engine::Ref<engine::Transform> eyes;
    float insideReach = 0.3f;
    /// Played once at a crash.
    std::vector<engine::Ref<engine::ParticleSystem>> crashEffects;
    /// The tumble: the speed the model is thrown up with (m/s) and its spin (degrees/s).
    float throwUp = 3.5f;
    engine::Vector3 spin{260.0f, 90.0f, 340.0f};
    /// Along the road, as a share of the bike's speed when it crashed.
    float throwOn = 1.15f;

    bool tumbling() const { return tumbling_; }

    void Start() override;
    void LateUpdate() override;

private:
    void StartTumble();
    void Tumble(float dt);
    void EndTumble();

    engine::Ref<sdk::BikeController> bike_;
    engine::Ref<VX_PlayerHandler> player_;
    engine::Ref<engine::GameObject> hiddenControls_;
    bool tumbling_ = false;
    bool inside_ = false;
    float tumbleTime_ = 0.0f;
    engine::Vector3 restPosition_{0.0f};
    engine::Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 velocity_{0.0f};
    engine::Vector3 angles_{0.0f};
};

}  // namespace game
