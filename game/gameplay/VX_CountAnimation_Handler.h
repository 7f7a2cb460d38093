// VX_CountAnimation_Handler: makes a number text of the results screen count
// up to the number it was given, in real time with a counting sound, once the
// panel holding it has come in. GetNumber takes the number the text shows and
// resets it to "0"; Count starts the count; at the end the text shows the
// number itself and the component switches itself off. The counting sound
// loops while any count on it runs; a sound a count made is removed when the
// last count on it ends.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SmallFunction.h"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace game {

class VX_CountAnimation_Handler : public engine::Behaviour {
public:
    engine::Ref<engine::Text> text;
    float originalValue = 0.0f;
    float targetValue = 0.0f;
    bool actNow = false;
    bool endedAnimation = false;
    engine::Ref<engine::AudioSource> countingAudioSource;
    /// Called once when the count has ended (the slide holding the text waits for it).
    engine::SmallFunction<void()> onEnded;

    void GetNumber();
    void Count();

    void Awake() override;
    void Update() override;

private:
    /// Stops and, when a count made it, removes the sound unless another count still
    /// runs on it (that count then keeps it, and removes it in turn).
    void LetGoOfSound();

    bool madeSound_ = false;
};

}  // namespace game
