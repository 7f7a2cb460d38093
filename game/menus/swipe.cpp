/*
 * Pages a scroll view by moving its scroll bar a little each frame. Update spreads the page
 * positions evenly over 0 to 1, runs the glide after a click, finds the page in view from
 * scroll_pos and then snaps and scales. scroll_pos follows the bar while the pointer is held and
 * keeps its last value afterwards, which fixes the page to snap to. A click overwrites it with the
 * chosen page's position, so glide and snap pull the same way.
 */
#include "game/menus/swipe.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"

namespace game {
namespace {

// Each frame the snap and the growth go this part of the way.
constexpr float kStep = 0.1f;
// Unscaled seconds that a clicked glide lasts before the snap alone carries on.
constexpr float kClickTransition = 1.0f;

void ScaleTowards(engine::Transform& t, float target) {
    const engine::Vector3 s = t.localScale();
    t.SetLocalScale(
        {engine::Mathf::Lerp(s.x, target, kStep), engine::Mathf::Lerp(s.y, target, kStep), 0.0f});
}

}  // namespace

engine::Scrollbar* swipe::Bar() const {
    return scrollbar ? scrollbar->GetComponent<engine::Scrollbar>() : nullptr;
}

// With five pages the spacing is 0.25, so 0.3 lies between 0.125 and 0.375 and gives page 1, while
// exactly 0.375 gives -1.
int swipe::PageInView(float scrollPosition, const std::vector<float>& positions, float spacing) {
    if (positions.size() == 1) return 0;
    const float h = spacing / 2.0f;
    for (size_t i = 0; i < positions.size(); ++i) {
        if (scrollPosition > positions[i] - h && scrollPosition < positions[i] + h)
            return static_cast<int>(i);
    }
    return -1;
}

void swipe::Update() {
    const int pages = transform().childCount();
    if (pages == 0) return;
    // With one page there is no spacing to divide by: the view stays on it.
    const float d = pages > 1 ? 1.0f / static_cast<float>(pages - 1) : 0.0f;
    pos.resize(static_cast<size_t>(pages));
    for (int i = 0; i < pages; ++i)
        pos[static_cast<size_t>(i)] = d * static_cast<float>(i);

    if (runIt) {
        GecisiDuzenle(d, pos, takeTheBtn.get());
        time += engine::Time::unscaledDeltaTime();
        if (time > kClickTransition) {
            runIt = false;
            time = 0.0f;
        }
    }

    engine::Scrollbar* bar = Bar();
    if (!bar) return;
    const bool held = engine::Input::GetMouseButton(0);
    if (held) scroll_pos = bar->value();
    const int inView = PageInView(scroll_pos, pos, d);
    if (inView < 0) return;
    if (!held) {
        const float value = bar->value();
        // Covers a tenth of the remaining distance each frame: from 0.30 towards 0.25 the bar goes
        // to 0.295.
        bar->SetValue(value + (pos[static_cast<size_t>(inView)] - value) * kStep);
    }
    Grow(inView);
}

void swipe::Grow(int inView) {
    // lastInView_ starts at -2, which is no page index, so the first page is reported too.
    if (inView != lastInView_) {
        // Said once per page reached rather than every frame.
        message_ = "Current Selected Level";
        message_ += std::to_string(inView);
        engine::Log::Warning(message_);
        lastInView_ = inView;
    }
    const int pages = transform().childCount();
    const engine::Transform* indicators = Btn_Lvl1 ? &Btn_Lvl1->transform() : nullptr;
    for (int i = 0; i < pages; ++i) {
        const bool shown = i == inView;
        ScaleTowards(*transform().GetChild(i), shown ? 1.0f : 0.8f);
        engine::Transform* indicator =
            indicators && i < indicators->childCount() ? indicators->GetChild(i) : nullptr;
        if (!indicator) continue;
        ScaleTowards(*indicator, shown ? 1.2f : 0.8f);
        if (auto* image = indicator->gameObject().GetComponent<engine::Image>())
            image->SetColor(colors[shown ? 1 : 0]);
    }
}

void swipe::WhichBtnClicked(engine::Button* btn) {
    if (!btn) return;
    // The name is the marker the loop below searches for; GecisiDuzenle replaces it with "." on
    // the next glide step.
    btn->gameObject().SetName("clicked");
    const engine::Transform* parent = btn->transform().parent();
    if (!parent) return;
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->GetChild(i)->gameObject().name() != "clicked") continue;
        takeTheBtn = btn;
        btnNumber = i;
        time = 0.0f;
        // pos is empty until Update has first run, hence the bounds check.
        if (static_cast<size_t>(i) < pos.size()) scroll_pos = pos[static_cast<size_t>(i)];
        runIt = true;
    }
}

void swipe::GecisiDuzenle(float spacing, const std::vector<float>& positions,
                          engine::Button* button) {
    engine::Scrollbar* bar = Bar();
    if (bar && PageInView(scroll_pos, positions, spacing) >= 0 && btnNumber >= 0 &&
        static_cast<size_t>(btnNumber) < positions.size()) {
        // The clamp keeps a long frame from carrying the bar past the page.
        const float t = std::clamp(engine::Time::unscaledDeltaTime(), 0.0f, 1.0f);
        const float value = bar->value();
        bar->SetValue(value + (positions[static_cast<size_t>(btnNumber)] - value) * t);
    }
    if (button) button->gameObject().SetName(".");
}

}  // namespace game
