/*
 * Fade turns a direction into start and end alphas and hands them to the coroutine Run, which
 * waits, switches the image on and moves its alpha once a frame. Awake and OnDestroy keep Instance
 * pointing at a living handler.
 */
#include "game/menus/UIFaderHandler.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Waits.h"
#include "engine/ui/Image.h"

namespace game {

void UIFaderHandler::Awake() {
    Instance = this;
}

void UIFaderHandler::OnDestroy() {
    if (Instance.get() == this) Instance.reset();
}

void UIFaderHandler::Fade(FADE fadeDir, float fadeDuration, float StartDelay) {
    if (!img) return;
    switch (fadeDir) {
        case FADE::FadeOut:
            co = StartCoroutine(Run(0.0f, 1.0f, false, fadeDuration, StartDelay));
            return;
        case FADE::FadeIn:
            co = StartCoroutine(Run(1.0f, 0.0f, true, fadeDuration, StartDelay));
            return;
    }
}

engine::Sequence UIFaderHandler::Run(float from, float to, bool disableAtEnd, float duration,
                                     float delay) {
    co_await engine::WaitForSecondsRealtime{delay};
    engine::Image* image = img.get();
    // The image can go while the coroutine is suspended, so it is looked up again after each wait.
    if (!image) co_return;
    image->SetRaycastTarget(false);
    image->SetEnabled(true);
    image->SetAlpha(from);
    float t = 0.0f;
    while (t < 1.0f) {
        if (!img) co_return;
        img->SetAlpha(from + std::clamp(t, 0.0f, 1.0f) * (to - from));
        // At 0.5 s, a frame of 0.1 s adds 0.2; a duration of zero or less ends the loop after one
        // frame.
        t += duration > 0.0f ? engine::Time::unscaledDeltaTime() / duration : 1.0f;
        co_await engine::NextFrame{};
    }
    if (!img) co_return;
    img->SetAlpha(to);
    if (disableAtEnd) img->SetEnabled(false);
}

}  // namespace game
