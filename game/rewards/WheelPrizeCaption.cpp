/*
 * Copies the text once per enabling, so the wheel must set its result before showing the panel.
 */
#include "game/rewards/WheelPrizeCaption.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace game {

void WheelPrizeCaption::OnEnable() {
    engine::Text* own = GetComponent<engine::Text>();
    if (const engine::Text* from = source.get(); own && from) own->SetText(from->text());
}

}  // namespace game
