// ShowHideMreact: put on a panel, it shows the medium-rectangle banner while the
// panel is up and hides it when the panel goes (the results panel carries one,
// so the rectangle never outlives the results).
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ShowHideMreact : public engine::Behaviour {
public:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
