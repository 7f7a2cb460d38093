// swipe: the level panel's pager. It sits on the content of a horizontal page
// view whose children are the pages; it snaps the view to the page nearest the
// scroll position once the pointer lets go, grows the page in view and its
// indicator and tints the indicators, and glides to a page whose indicator is
// clicked. A view of one page stays on it. The menu scene's level area makes it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Button;
class GameObject;
class Scrollbar;
}  // namespace engine

namespace game {

class swipe : public engine::Behaviour {
public:
    /// [0] indicators of pages not in view, [1] the indicator of the page in view.
    engine::Color colors[2] = {engine::Color::White(), engine::Color::White()};
    /// Carries the scroll bar that drives the view: 0 the first page, 1 the last.
    engine::Ref<engine::GameObject> scrollbar;
    /// Parent of the page indicators, one child per page in page order.
    engine::Ref<engine::GameObject> Btn_Lvl1;
    float scroll_pos = 0.0f;
    std::vector<float> pos;
    bool runIt = false;
    float time = 0.0f;
    engine::Ref<engine::Button> takeTheBtn;
    int btnNumber = 0;

    void WhichBtnClicked(engine::Button* btn);
    /// One step of the glide to the clicked indicator's page.
    void GecisiDuzenle(float spacing, const std::vector<float>& positions, engine::Button* button);

    /// The page in view for a scroll position: the one it lies strictly within half
    /// a spacing of, -1 for none (exactly half-way between two pages); a single page
    /// is always in view.
    static int PageInView(float scrollPosition, const std::vector<float>& positions, float spacing);

    void Update() override;

private:
    engine::Scrollbar* Bar() const;
    void Grow(int inView);

    int lastInView_ = -2;
    std::string message_;
};

}  // namespace game
