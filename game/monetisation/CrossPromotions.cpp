/*
 * Hands the promotion string unchanged to the engine, keeping no state.
 */
#include "game/monetisation/CrossPromotions.h"

#include "engine/core/Application.h"

namespace game {

void CrossPromotions::Call_CrossPromotion(const std::string& promotion) {
    engine::Application::OpenURL(promotion);
}

}  // namespace game
