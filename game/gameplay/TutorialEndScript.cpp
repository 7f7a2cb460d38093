/*
 * Reacts to the player's collider alone, and restores the time scale before reporting the step
 * done, so the next step starts at normal speed.
 */
#include "game/gameplay/TutorialEndScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/TutorialHandlerScript.h"

namespace game {

void TutorialEndScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    engine::Time::SetTimeScale(1.0f);
    if (TutorialHandlerScript* tutorial = TutorialHandlerScript::Instance.get())
        tutorial->TutorialTaskDone();
    gameObject().SetActive(false);
}

}  // namespace game
