// CrossPromotions: opens a promotion link handed to it by a button (only http
// and https links open; the engine refuses and logs anything else).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class CrossPromotions : public engine::Behaviour {
public:
    void Call_CrossPromotion(const std::string& promotion);
};

}  // namespace game
