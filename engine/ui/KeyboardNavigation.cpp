#include "engine/ui/KeyboardNavigation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

constexpr KeyCode kSubmitKeys[] = {KeyCode::Return, KeyCode::KeypadEnter, KeyCode::Space};

// A held arrow steps a value again after this long, then at this interval (real seconds).
constexpr float kRepeatDelay = 0.4f;
constexpr float kRepeatInterval = 0.1f;

struct Arrow {
    KeyCode key;
    Vector2 direction;  // on the screen, y up
};
constexpr Arrow kArrows[] = {{KeyCode::UpArrow, {0.0f, 1.0f}},
                             {KeyCode::DownArrow, {0.0f, -1.0f}},
                             {KeyCode::LeftArrow, {-1.0f, 0.0f}},
                             {KeyCode::RightArrow, {1.0f, 0.0f}}};

int Depth(const Transform* t) {
    int d = 0;
    for (; t->parent(); t = t->parent())
        ++d;
    return d;
}

/// True when `a` is drawn after `b` (they share a root): a descendant after its
/// ancestor, otherwise by the order of the siblings where their branches part.
bool DrawnAfter(const Transform& a, const Transform& b) {
    const Transform* x = &a;
    const Transform* y = &b;
    int dx = Depth(x), dy = Depth(y);
    const bool deeper = dx > dy;
    for (; dx > dy; --dx)
        x = x->parent();
    for (; dy > dx; --dy)
        y = y->parent();
    if (x == y) return deeper;
    while (x->parent() != y->parent()) {
        x = x->parent();
        y = y->parent();
    }
    return x->GetSiblingIndex() > y->GetSiblingIndex();
}

Canvas* RootCanvasOf(const GameObject& go) {
    if (const RectTransform* rt = RectTransform::Of(go)) return rt->canvas();
    return nullptr;
}

}  // namespace

KeyboardNavigation::KeyboardNavigation(UISystem& ui) : ui_(ui) {
    panels_.reserve(16);
    widgets_.reserve(32);
    canvases_.reserve(16);
    // Panels that were up before the UI system existed.
    if (!Runtime::TryCurrent()) return;
    for (FocusPanel* p : World::FindObjectsOfType<FocusPanel>())
        if (p->isActiveAndEnabled()) Register(*p);
}

void KeyboardNavigation::Register(FocusPanel& panel) {
    for (const Ref<FocusPanel>& p : panels_)
        if (p.get() == &panel) return;
    panels_.emplace_back(panel);
}

void KeyboardNavigation::Unregister(FocusPanel& panel) {
    std::erase_if(panels_, [&](const Ref<FocusPanel>& p) { return p.get() == &panel || !p; });
}

FocusPanel* KeyboardNavigation::topPanel() const {
    FocusPanel* p = top_.get();
    return p && p->isActiveAndEnabled() ? p : nullptr;
}

Selectable* KeyboardNavigation::focused() const {
    const FocusPanel* p = topPanel();
    return p ? p->focused_.get() : nullptr;
}

FocusPanel* KeyboardNavigation::FindTopPanel() {
    ui_.CollectCanvases(canvases_);
    FocusPanel* best = nullptr;
    long bestRank = -1;
    for (const Ref<FocusPanel>& ref : panels_) {
        FocusPanel* p = ref.get();
        if (!p || !p->isActiveAndEnabled()) continue;
        const Canvas* canvas = RootCanvasOf(p->gameObject());
        const auto at = std::find(canvases_.begin(), canvases_.end(), canvas);
        if (at == canvases_.end()) continue;  // not on a canvas that is drawn
        const long rank = at - canvases_.begin();
        if (rank > bestRank ||
            (rank == bestRank && DrawnAfter(p->transform(), best->transform()))) {
            best = p;
            bestRank = rank;
        }
    }
    return best;
}

void KeyboardNavigation::CollectWidgets(const GameObject& from) {
    if (!from.activeInHierarchy()) return;
    if (const RectTransform* rt = RectTransform::Of(from)) {
        Selectable* s = rt->selectableHere();
        if (s && s->IsInteractable()) widgets_.push_back(s);
    }
    for (const Transform* child : from.transform().children())
        CollectWidgets(child->gameObject());
}

bool KeyboardNavigation::IsCandidate(const Selectable* s) const {
    return s && std::find(widgets_.begin(), widgets_.end(), s) != widgets_.end();
}

Selectable* KeyboardNavigation::FirstDefault(const FocusPanel& panel) const {
    for (const Ref<Selectable>& d : panel.defaults_)
        if (Selectable* s = d.get(); IsCandidate(s)) return s;
    return nullptr;
}

Selectable* KeyboardNavigation::Nearest(const Selectable& from, Vector2 direction) const {
    const UIRect r0 = RectTransform::Of(from.gameObject())->screenRect();
    const Vector2 across(direction.y, -direction.x);
    const auto extent = [&across](const UIRect& r) {
        return std::abs(across.x) * r.width + std::abs(across.y) * r.height;
    };
    Selectable* best = nullptr;
    float bestScore = 0.0f, bestOffset = 0.0f;
    for (Selectable* s : widgets_) {
        if (s == &from) continue;
        const UIRect r = RectTransform::Of(s->gameObject())->screenRect();
        const Vector2 v = r.center() - r0.center();
        const float along = glm::dot(v, direction);
        if (along <= 0.5f) continue;
        // How far apart the two buttons stand sideways (0 when they overlap there):
        // a button well off to the side is not "in that direction".
        const float offset = std::abs(glm::dot(v, across));
        const float gap = std::max(0.0f, offset - 0.5f * (extent(r0) + extent(r)));
        if (gap > 2.0f * along) continue;
        const float score = along + 2.0f * gap;
        if (!best || score < bestScore - 1e-3f ||
            (std::abs(score - bestScore) <= 1e-3f && offset < bestOffset)) {
            best = s;
            bestScore = score;
            bestOffset = offset;
        }
    }
    return best;
}

Selectable* KeyboardNavigation::Step(const Selectable& from, int step) const {
    const auto at = std::find(widgets_.begin(), widgets_.end(), &from);
    if (at == widgets_.end() || widgets_.empty()) return nullptr;
    const long n = static_cast<long>(widgets_.size());
    const long i = ((at - widgets_.begin()) + step + n) % n;
    return widgets_[static_cast<size_t>(i)];
}

void KeyboardNavigation::RepeatHeldArrow(Selectable* focus, const InputSystem& input) {
    if (repeatKey_ == KeyCode::None) return;
    if (!focus || focus != repeatWidget_.get() || !input.GetKey(repeatKey_)) {
        repeatKey_ = KeyCode::None;
        return;
    }
    // One step a frame at most: a long frame does not throw the value to its end.
    repeatWait_ -= Time::unscaledDeltaTime();
    if (repeatWait_ > 0.0f) return;
    repeatWait_ = std::max(repeatWait_ + kRepeatInterval, 0.0f);
    focus->StepByKey(repeatDirection_);
}

void KeyboardNavigation::Update() {
    FocusPanel* top = FindTopPanel();
    if (top != top_.get()) {
        press_.Up(false);
        repeatKey_ = KeyCode::None;
        top_ = top;
    }
    widgets_.clear();
    if (!top) return;
    CollectWidgets(top->gameObject());

    // Settle the focus: a lost focus goes to the default (or the first widget), and
    // a default that becomes available takes it until the player moves it.
    Selectable* focus = top->focused_.get();
    Selectable* preferred = FirstDefault(*top);
    if (!IsCandidate(focus)) {
        focus = preferred ? preferred : (widgets_.empty() ? nullptr : widgets_.front());
        top->movedByPlayer_ = false;
    } else if (!top->movedByPlayer_ && preferred) {
        focus = preferred;
    }

    const InputSystem* input = InputSystem::Current();
    if (input) RepeatHeldArrow(focus, *input);
    if (input && focus) {
        for (const Arrow& a : kArrows) {
            if (!input->GetKeyDown(a.key)) continue;
            if (focus->StepByKey(a.direction)) {
                repeatKey_ = a.key;
                repeatDirection_ = a.direction;
                repeatWidget_ = focus;
                repeatWait_ = kRepeatDelay;
                top->movedByPlayer_ = true;  // the player is working here: a default keeps off
            } else if (Selectable* next = Nearest(*focus, a.direction)) {
                focus = next;
                top->movedByPlayer_ = true;
            }
        }
        if (input->GetKeyDown(KeyCode::Tab)) {
            const bool back =
                input->GetKey(KeyCode::LeftShift) || input->GetKey(KeyCode::RightShift);
            if (Selectable* next = Step(*focus, back ? -1 : 1); next && next != focus) {
                focus = next;
                top->movedByPlayer_ = true;
            }
        }
    }
    top->focused_ = focus;

    if (press_.held() && press_.held() != focus) press_.Up(false);
    if (!input) return;
    if (press_.held()) {
        if (input->GetKeyUp(pressedKey_)) {
            press_.Up(true);
        } else if (!input->GetKey(pressedKey_)) {
            press_.Up(false);  // the key went away unseen (the input was replaced)
        }
        return;
    }
    // Only a button is pressed: a slider pressed at its centre would jump to half.
    if (!focus || !dynamic_cast<Button*>(focus)) return;
    for (KeyCode key : kSubmitKeys) {
        if (input->GetKeyDown(key)) {
            press_.Down(*focus);
            pressedKey_ = key;
            return;
        }
    }
}

}  // namespace engine
