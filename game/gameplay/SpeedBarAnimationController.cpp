/*
 * Reads the player's speed each frame and shows it as a number and as a share of the bar's range.
 * Without a controller at Start the gauge stays untouched; without a player it shows 0.
 */
#include "game/gameplay/SpeedBarAnimationController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"

namespace game {

void SpeedBarAnimationController::Start() {
    controller_ = VX_GamePlay_Handler::Instance();
    bar_ = gameObject().GetComponent<engine::Slider>();
}

void SpeedBarAnimationController::Update() {
    if (!controller_) return;
    const VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    const float speed = player ? player->speed : 0.0f;
    // Halves go to the even neighbour: 42.5 shows 42, 43.5 shows 44.
    if (engine::Text* text = meter_speed.get())
        text->SetNumber(engine::NumberFormat::RoundHalfToEven(speed), "F0");
    // On the 30 to 150 bar, 90 gives 0.5. Speeds below the minimum give a negative share, as
    // nothing clamps it here.
    calculatedSliderValue = (speed - minimumSpeed) / (maximumSpeed - minimumSpeed);
    if (engine::Slider* bar = bar_.get()) bar->SetValue(calculatedSliderValue);
}

}  // namespace game
