// WheelPrizeCaption: the line of the wheel's claim panel that says what was
// won. Each time the panel shows, it repeats the wheel's own result text
// ("You Won 500 Cash"), which the panel covers. The spin wheel panel builds it.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class WheelPrizeCaption : public engine::Behaviour {
public:
    engine::Ref<engine::Text> source;

    void OnEnable() override;
};

}  // namespace game
