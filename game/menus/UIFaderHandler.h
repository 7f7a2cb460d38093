// UIFaderHandler: fades a full-screen image in or out after a delay — the
// menu comes up out of black. FadeIn takes the image from opaque to clear and
// then switches it off; FadeOut takes it from clear to opaque and leaves it on.
// It waits and fades on real time, and the image never stops a click.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SequenceHandle.h"

namespace engine {
class Image;
}

namespace game {

class UIFaderHandler : public engine::Behaviour {
public:
    enum class FADE { FadeIn = 0, FadeOut = 1 };

    static inline engine::Ref<UIFaderHandler> Instance;

    engine::Ref<engine::Image> img;
    /// The running fade.
    engine::SequenceHandle co;

    void Fade(FADE fadeDir, float fadeDuration, float StartDelay);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Sequence Run(float from, float to, bool disableAtEnd, float duration, float delay);
};

}  // namespace game
