/*
 * Repositions a step's volume from the bike's place whenever it is enabled, then on the bike's
 * entry copies the handler's current step number into its display indices and has that step shown.
 */
#include "game/gameplay/TutorialTriggerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/TutorialHandlerScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"

namespace game {
namespace {

constexpr float kSampleAhead = 2.5f;

}  // namespace

void TutorialTriggerScript::OnEnable() {
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!controller || !controller->player) return;
    const engine::Vector3 bike = controller->player->transform().position();
    const engine::Vector3 own = transform().position();
    // Only z follows the bike: with spawnDis 50 and the bike at z 200 the volume lands at z 250.
    transform().SetPosition({own.x, own.y, bike.z + spawnDis});
    if (engine::Transform* sample = sampleObj.get()) {
        sample->SetPosition({bike.x, sample->position().y, bike.z + kSampleAhead * spawnDis});
    }
}

void TutorialTriggerScript::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (adjustTimeScale) engine::Time::SetTimeScale(timeScaleValue);
    if (TutorialHandlerScript* tutorial = TutorialHandlerScript::Instance.get()) {
        // ShowStep picks its text, pointer and button by these three indices, so they must be set
        // before the call.
        tutorial->TextStatementNo = tutorial->btnNo = tutorial->pointerNo =
            tutorial->currentTutorial;
        tutorial->ShowStep();
    }
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace game
