// TutorialHandlerScript: the guided first run. It walks through a list of steps;
// each types out an instruction, shows a pointer and highlights the on-screen
// control it teaches, and is done when that control is pressed or the bike rides
// into the step's end trigger. A step with a trigger is shown only when the bike
// reaches the trigger, which may slow the game down. From the third step on the
// bike keeps at least 45 km/h. After the last step the tutorial is stored as
// played and the level ends as completed. It sits on the tutorial panel, which
// the run controller shows when the tutorial run has started.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SequenceHandle.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

/// One step of the tutorial.
struct TutorailComponents {
    std::string tutorialTextStatement;
    /// The control the step teaches; it carries a tween animation and a highlight as its
    /// first child.
    engine::Ref<engine::Button> tutorialButton;
    engine::Ref<engine::GameObject> tutorialButtonPointer;
    /// A TutorialTriggerScript or TutorialEndScript volume of the step, or none.
    engine::Ref<engine::GameObject> tutorialtrigger;
};

class TutorialHandlerScript : public engine::Behaviour {
public:
    static inline engine::Ref<TutorialHandlerScript> Instance;

    /// Real-time seconds between typed letters.
    float typingDelay = 0.04f;
    engine::Ref<engine::Text> tutorialStatement;
    engine::Ref<engine::GameObject> tutorialTextBar;
    engine::Ref<engine::GameObject> tutorialBG;
    /// In-run controls hidden while the tutorial runs.
    std::vector<engine::Ref<engine::GameObject>> irreleventUIComponents;
    std::vector<TutorailComponents> tutorialComponents;
    int currentTutorial = 0;
    int btnNo = 0;
    int pointerNo = 0;
    int TextStatementNo = 0;

    void TutorialTaskDone();
    void ActivateNextTutorial();
    void UpdateTutorial(int btnNo, int pointerNo, int TextStatementNo);
    void EndTutorial();
    /// Shows step TextStatementNo's text, pointerNo's pointer and btnNo's button.
    void ShowStep();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Sequence ShowTutorial();
    const TutorailComponents* Step(int i) const;
    engine::SequenceHandle showing_;
};

}  // namespace game
