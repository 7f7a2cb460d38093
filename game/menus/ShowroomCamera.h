// ShowroomCamera: places the garage's camera for the window's shape — further
// back and looking down more in a window taller than wide, so the bike on its
// stand fits above the garage's cards there too; in a landscape window narrower
// than `holdWidthBelowAspect` (4:3, say) it widens the view so the bike keeps
// the share of the width it has at that shape, clear of the cards at the sides.
// The main menu's showroom area makes it, on the camera.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace game {

class ShowroomCamera : public engine::Component {
public:
    engine::Vector3 landscapePosition{0.0f};
    engine::Vector3 portraitPosition{0.0f};
    engine::Quaternion landscapeRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Quaternion portraitRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The camera's vertical field of view, in degrees, at `holdWidthBelowAspect` and wider.
    float fieldOfView = 40.0f;
    float holdWidthBelowAspect = 16.0f / 9.0f;

    /// The vertical field of view for a window of `aspect` (width over height).
    float FieldOfViewFor(float aspect) const;

    void Update() override;

private:
    float appliedAspect_ = -1.0f;  // none yet
};

}  // namespace game
