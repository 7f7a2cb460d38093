// ShowroomCamera: places the garage's camera for the window's shape — further
// back and looking down more in a window taller than wide, so the bike on its
// stand fits above the garage's cards there too. The main menu's showroom area
// makes it.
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

    void Update() override;

private:
    int applied_ = -1;  // -1 none yet, 0 landscape, 1 portrait
};

}  // namespace game
