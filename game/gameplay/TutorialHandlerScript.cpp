/*
 * Walks the player through a list of steps, each with a text, a button, a pointer and possibly a
 * road volume. TutorialTaskDone counts a step off and clears its display, and ActivateNextTutorial
 * then either arms the next volume or shows the step at once. Three display indices, separate from
 * currentTutorial, choose what ShowTutorial puts up. After the last step a delayed EndTutorial
 * stores that the tutorial was played and brings back the hidden interface.
 */
#include "game/gameplay/TutorialHandlerScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/TutorialTriggerScript.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/gameplay/VX_PlayerHandler.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/BikeController.h"

namespace game {
namespace {

// From the third step on the bike is kept at this speed or more.
constexpr float kKeptSpeed = 45.0f;
constexpr float kEndDelay = 1.5f;
constexpr float kPlayerStopDelay = 3.2f;
// Handed over together with the player's delay, and one second longer.
constexpr float kCameraStopDelay = 4.2f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

// The first child is taken as the highlight of a button, so the order of a button's children
// matters.
engine::GameObject* FirstChild(engine::GameObject& object) {
    const auto& children = object.transform().children();
    return children.empty() ? nullptr : &children.front()->gameObject();
}

}  // namespace

void TutorialHandlerScript::Awake() {
    Instance = this;
}

void TutorialHandlerScript::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

// Null for an index outside the list, which happens in normal use: currentTutorial equals the
// list's size once the last step is done.
const TutorailComponents* TutorialHandlerScript::Step(int i) const {
    if (i < 0 || i >= static_cast<int>(tutorialComponents.size())) return nullptr;
    return &tutorialComponents[static_cast<size_t>(i)];
}

// The hidden parts are also scaled to zero, so switching one on is not enough to see it; its scale
// must be put back too.
void TutorialHandlerScript::Start() {
    for (const auto& object : irreleventUIComponents) {
        if (!object) continue;
        object->SetActive(false);
        object->transform().SetLocalScale(engine::Vector3(0.0f));
    }
    btnNo = pointerNo = TextStatementNo = 0;
    ShowStep();
}

void TutorialHandlerScript::ShowStep() {
    // A step shown while the last one is still being typed replaces it.
    if (showing_) StopCoroutine(showing_);
    showing_ = StartCoroutine(ShowTutorial());
}

// The waits run in real time, so the text types at the same pace while the game is slowed. The
// text object is fetched again after each wait, as it may be gone by then. The step is held by
// pointer while it types, so the list must not be resized meanwhile.
engine::Sequence TutorialHandlerScript::ShowTutorial() {
    SetActive(tutorialBG, true);
    SetActive(tutorialTextBar, true);
    engine::Text* statement = tutorialStatement.get();
    if (statement) statement->SetText("");
    if (const TutorailComponents* step = Step(TextStatementNo)) {
        std::string typed;
        typed.reserve(step->tutorialTextStatement.size());
        for (char letter : step->tutorialTextStatement) {
            typed.push_back(letter);
            if (engine::Text* t = tutorialStatement.get()) t->SetText(typed);
            co_await engine::WaitForSecondsRealtime{typingDelay};
        }
    }
    co_await engine::WaitForSecondsRealtime{0.01f};
    if (const TutorailComponents* step = Step(pointerNo))
        SetActive(step->tutorialButtonPointer, true);
    // The button comes only after the whole text. Its scale is set to 1 because it may be one of
    // the parts Start shrank to zero.
    if (const TutorailComponents* step = Step(btnNo)) {
        if (engine::Button* button = step->tutorialButton.get()) {
            engine::GameObject& go = button->gameObject();
            if (auto* pulse = go.GetComponent<engine::TweenAnimation>()) pulse->Play();
            if (engine::GameObject* highlight = FirstChild(go)) highlight->SetActive(true);
            go.transform().SetLocalScale(engine::Vector3(1.0f));
            go.SetActive(true);
        }
    }
}

// Moves the count on first, so the step just finished is currentTutorial - 1 from here on.
void TutorialHandlerScript::TutorialTaskDone() {
    currentTutorial += 1;
    // A step done by its button before its end volume was reached would leave the game
    // slowed down for good, the last step too.
    if (const TutorailComponents* done = Step(currentTutorial - 1); done && done->tutorialtrigger) {
        if (const auto* slow = done->tutorialtrigger->GetComponent<TutorialTriggerScript>();
            slow && slow->adjustTimeScale)
            engine::Time::SetTimeScale(1.0f);
    }
    // With 3 steps, the third call makes the count 3 and ends the tutorial 1.5 seconds later. It
    // returns before the clearing below, so the last text stays up meanwhile.
    if (currentTutorial >= static_cast<int>(tutorialComponents.size())) {
        Invoke([this] { EndTutorial(); }, kEndDelay);
        return;
    }
    SetActive(tutorialBG, false);
    SetActive(tutorialTextBar, false);
    if (const TutorailComponents* step = Step(pointerNo))
        SetActive(step->tutorialButtonPointer, false);
    // Cleared through the display indices, because the button shown need not belong to the step of
    // the same number.
    if (const TutorailComponents* step = Step(btnNo)) {
        if (engine::Button* button = step->tutorialButton.get()) {
            engine::GameObject& go = button->gameObject();
            if (auto* pulse = go.GetComponent<engine::TweenAnimation>()) pulse->Pause();
            if (engine::GameObject* highlight = FirstChild(go)) highlight->SetActive(false);
            button->SetInteractable(false);
        }
    }
    if (const TutorailComponents* previous = Step(currentTutorial - 1))
        SetActive(previous->tutorialtrigger, false);
    ActivateNextTutorial();
}

// A step with a volume waits for the bike to reach it, and the display indices stay as they were.
// One without a volume shows its own entry at once.
void TutorialHandlerScript::ActivateNextTutorial() {
    const TutorailComponents* step = Step(currentTutorial);
    if (step && step->tutorialtrigger) {
        step->tutorialtrigger->SetActive(true);
        return;
    }
    btnNo = pointerNo = TextStatementNo = currentTutorial;
    ShowStep();
}

// Text, pointer and button can each come from a different step; an index outside the list simply
// leaves that part out.
void TutorialHandlerScript::UpdateTutorial(int button, int pointer, int statement) {
    btnNo = button;
    pointerNo = pointer;
    TextStatementNo = statement;
    ShowStep();
}

void TutorialHandlerScript::Update() {
    if (currentTutorial <= 1) return;
    const VX_GamePlay_Handler* controller = VX_GamePlay_Handler::Instance();
    if (!controller || !controller->player) return;
    // At speed 40 the throttle is held full; at 45 or more the input is left as the rider set it.
    if (auto* bike = controller->player->GetComponent<sdk::BikeController>();
        bike && bike->speed < kKeptSpeed)
        bike->throttleInput = 1.0f;
}

void TutorialHandlerScript::EndTutorial() {
    PrefKeys::TutorialPlayed.Set(1);
    if (const TutorailComponents* last = Step(currentTutorial - 1))
        SetActive(last->tutorialtrigger, false);
    // Undoes what Start did to these parts, both the switch and the scale.
    for (const auto& object : irreleventUIComponents) {
        if (!object) continue;
        object->SetActive(true);
        object->transform().SetLocalScale(engine::Vector3(1.0f));
    }
    // With steps still left, the interface comes back but the run isn't brought to its end.
    if (currentTutorial < static_cast<int>(tutorialComponents.size())) return;
    VX_PlayerHandler* player = VX_PlayerHandler::instance.get();
    if (!player) return;
    player->CheckForComplete();
    // Started on the player, so the player runs these coroutines and not the tutorial.
    player->StartCoroutine(player->DelayForPlayerStop_Gamplay(kPlayerStopDelay));
    player->StartCoroutine(player->DelayForCameraStop_Gamplay(kCameraStopDelay));
    if (engine::GameObject* hands = player->playerHands.get()) {
        if (engine::GameObject* first = FirstChild(*hands)) first->SetActive(true);
    }
}

}  // namespace game
