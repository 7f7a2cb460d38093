/*
 * Runs the UI's frame: it applies pending input, lays out the canvases, turns touches into pointer
 * events and then updates the navigation. A touch is tested against the graphics from the last
 * drawn to the first, and from the object hit the search goes upwards to the nearest one that
 * handles each kind of event. What a pointer presses, drags and hovers is kept in its PointerState
 * until it ends, so a release reaches the object that took the press. Scripts can click an object
 * directly, or hold a pointer on it that takes the same route as a touch.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/PointerDownHandler.h"
#include "engine/ui/PointerEnterHandler.h"
#include "engine/ui/PointerExitHandler.h"
#include "engine/ui/PointerUpHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {

/// The first enabled component of type H on `go`, or null.
template <class H>
H* HandlerOn(const GameObject& go) {
    for (const auto& c : go.components()) {
        // A disabled component does not end the search, so a later one on the same object can
        // still answer.
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c.get())) return h;
    }
    return nullptr;
}

/// The nearest object, from `from` upwards, with an enabled H; null when none.
template <class H>
GameObject* FindReceiver(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        if (HandlerOn<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

/// Calls `call` on every enabled H of `go`. A receiver may add components meanwhile,
/// so the list is walked by index.
template <class H, class F>
void Deliver(GameObject* go, F&& call) {
    if (!go) return;
    const auto& list = go->components();
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

/// Graphics below `t` in drawing order (parents before children, earlier siblings first).
void CollectGraphics(Transform& t, std::vector<Graphic*>& out) {
    GameObject& go = t.gameObject();
    // An inactive object drops its whole subtree, whereas a disabled graphic leaves out only
    // itself and its children are still visited.
    if (!go.activeInHierarchy()) return;
    if (const auto* rt = RectTransform::Of(go)) {
        Graphic* g = rt->graphicHere();
        if (g && g->isActiveAndEnabled()) out.push_back(g);
    }
    for (Transform* child : t.children())
        CollectGraphics(*child, out);
}

/// A widget whose graphics the pointer passes through: a selectable that cannot be operated.
bool PassesThrough(const Graphic& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent()) {
        const auto* rt = RectTransform::Of(t->gameObject());
        // The nearest selectable decides alone, whatever lies further up. The label of a disabled
        // button thus lets the pointer reach what is behind the button.
        if (const Selectable* s = rt ? rt->selectableHere() : nullptr) return !s->IsInteractable();
    }
    return false;
}

// Returns false every time, so a caller can log, fill the optional `why` and fail in one
// statement.
bool Refuse(std::string_view action, std::string_view path, std::string_view reason,
            std::string* why) {
    Log::Warning(std::string("UI: cannot ")
                     .append(action)
                     .append(" \"")
                     .append(path)
                     .append("\": ")
                     .append(reason));
    if (why) *why = reason;
    return false;
}

}  // namespace

UISystem::UISystem() : ModuleSystem(this) {
    pointers_.reserve(16);
    canvases_.reserve(16);
    canvasScratch_.reserve(16);
    graphicScratch_.reserve(256);
    if (runtime()) {
        // Canvases that became active before the UI system existed.
        for (Canvas* c : World::FindObjectsOfType<Canvas>())
            if (c->isActiveAndEnabled()) Register(*c);
    }
}

void UISystem::Register(Canvas& canvas) {
    // A canvas listed twice would be laid out twice and its graphics collected twice.
    for (const Ref<Canvas>& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    // References whose canvas no longer exists are swept out on the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.get() == &canvas || !c; });
}

void UISystem::CollectCanvases(std::vector<Canvas*>& out) const {
    out.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.get();
        // The walk down from a root canvas already reaches the graphics below it, so listing a
        // nested canvas as well would collect them twice.
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    }
    // Insertion sort: stable, and no allocation for the handful of canvases.
    for (size_t i = 1; i < out.size(); ++i) {
        Canvas* c = out[i];
        size_t j = i;
        // The strict comparison keeps equal orders as they were registered: orders 2, 0, 2 become
        // 0, then the first 2, then the second.
        for (; j > 0 && out[j - 1]->sortingOrder() > c->sortingOrder(); --j)
            out[j] = out[j - 1];
        out[j] = c;
    }
}

void UISystem::CollectDrawList(std::vector<Graphic*>& out) const {
    out.clear();
    CollectCanvases(canvasScratch_);
    for (Canvas* c : canvasScratch_)
        CollectGraphics(c->transform(), out);
    // Fully transparent graphics are dropped from drawing only. Raycast does not filter by alpha,
    // so one of them can still catch the pointer.
    std::erase_if(out, [](const Graphic* g) { return g->drawColor().a <= 0.0f; });
}

Graphic* UISystem::Raycast(Vector2 point) const {
    graphicScratch_.clear();
    CollectCanvases(canvasScratch_);
    for (Canvas* c : canvasScratch_)
        CollectGraphics(c->transform(), graphicScratch_);
    // The last graphic drawn lies on top, so the search runs from the end.
    for (auto it = graphicScratch_.rbegin(); it != graphicScratch_.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget()) continue;
        const RectTransform* rt = g->rectTransform();
        if (!rt || !rt->ContainsScreenPoint(point)) continue;
        // A graphic that fails these tests does not block the point; the search goes on to those
        // beneath it.
        if (!CanvasGroup::BlocksRaycastsAt(g->gameObject()) || PassesThrough(*g)) continue;
        return g;
    }
    return nullptr;
}

GameObject* UISystem::HitObject(Vector2 point) const {
    Graphic* g = Raycast(point);
    return g ? &g->gameObject() : nullptr;
}

void UISystem::BeginFrame() {
    if (InputSystem* input = InputSystem::Current()) input->ApplyPending();
    // Hit tests read the rectangles, so the layout has to be done before the pointers are routed.
    LayoutAll();
    RoutePointers();
    navigation_.Update();
}

void UISystem::LayoutAll() {
    CollectCanvases(canvasScratch_);
    for (Canvas* c : canvasScratch_)
        c->Layout();
}

UISystem::PointerState& UISystem::StateFor(int id) {
    for (PointerState& s : pointers_)
        if (s.id == id) return s;
    // Adding an entry can move the others in memory, so a reference returned earlier must not be
    // used after this.
    PointerState& s = pointers_.emplace_back();
    s.id = id;
    return s;
}

void UISystem::RoutePointers() {
    for (PointerState& s : pointers_)
        s.seen = false;
    if (const InputSystem* input = InputSystem::Current()) {
        for (const Touch& t : input->touches()) {
            PointerState& s = StateFor(t.fingerId);
            s.seen = true;
            s.data.pointerId = t.fingerId;
            s.data.position = t.position;
            s.data.delta = t.deltaPosition;
            switch (t.phase) {
                case TouchPhase::Began:
                    // The id is still held by an earlier press. Canceling that first gives its
                    // receivers their release and exit, without a click, before the new press
                    // begins.
                    if (s.active) PointerEnded(s, true);
                    PointerBegan(s);
                    break;
                case TouchPhase::Moved:
                    // A move for a pointer that never began is ignored, and its inactive entry is
                    // erased at the end of this method.
                    if (s.active) PointerMoved(s);
                    break;
                case TouchPhase::Stationary:  // a finger resting on a steering button costs nothing
                    break;
                case TouchPhase::Ended:
                case TouchPhase::Canceled:
                    if (s.active) PointerEnded(s, t.phase == TouchPhase::Canceled);
                    break;
            }
        }
    }
    // A pointer that vanished without lifting (the input was replaced) is canceled.
    for (PointerState& s : pointers_)
        if (s.active && !s.seen) PointerEnded(s, true);
    std::erase_if(pointers_, [](const PointerState& s) { return !s.active; });
}

void UISystem::PointerBegan(PointerState& s) {
    s.active = true;
    s.dragging = false;
    s.data.pressPosition = s.data.position;
    s.data.dragging = false;
    GameObject* hit = HitObject(s.data.position);
    UpdateHover(s, hit);

    GameObject* press = FindReceiver<PointerDownHandler>(hit);
    // The nearest object that takes presses wins. Only when there is none does a click-only object
    // become the press target, so that the release has something to compare with.
    if (press) {
        Deliver<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(s.data); });
    } else {
        press = FindReceiver<PointerClickHandler>(hit);
    }
    s.press = press;
    s.clickable = press != nullptr;

    GameObject* drag = FindReceiver<DragHandler>(hit);
    s.drag = drag;
    // Sliders and scroll bars start dragging with the press itself; other receivers wait for
    // PointerMoved to see enough movement.
    if (drag && !HandlerOn<DragHandler>(*drag)->UsesDragThreshold()) {
        s.dragging = s.data.dragging = true;
        Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(s.data); });
    }
}

void UISystem::PointerMoved(PointerState& s) {
    UpdateHover(s, HitObject(s.data.position));
    GameObject* drag = s.drag.get();
    if (!drag) return;
    if (!s.dragging) {
        const Vector2 moved = s.data.position - s.data.pressPosition;
        // Comparing squares avoids a root. With a threshold of 10, a move of (6, 8) gives 100 and
        // starts the drag, while (6, 7) gives 85 and does not.
        if (glm::dot(moved, moved) < dragThreshold_ * dragThreshold_) return;
        // Another object taking the drag (a scroll view under a button) ends the press.
        if (GameObject* press = s.press.get(); press && press != drag) {
            Deliver<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
            // With the press cleared, PointerEnded does not send this object a second release.
            s.press.reset();
        }
        // Once a drag passes the threshold the release no longer clicks, even if one object takes
        // both press and drag.
        s.clickable = false;
        s.dragging = s.data.dragging = true;
        Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnBeginDrag(s.data); });
    }
    if (s.data.delta != Vector2(0.0f)) {
        Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnDrag(s.data); });
    }
}

void UISystem::PointerEnded(PointerState& s, bool canceled) {
    GameObject* press = s.press.get();
    if (press)
        Deliver<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.OnPointerUp(s.data); });
    if (press && s.clickable && !canceled) {
        // The release must lead back to the object that took the press, so sliding off a button
        // before lifting gives no click. The search goes upwards from the graphic hit, so lifting
        // over the button's label still counts.
        GameObject* under = FindReceiver<PointerClickHandler>(HitObject(s.data.position));
        if (under == press) {
            Deliver<PointerClickHandler>(press,
                                         [&](PointerClickHandler& h) { h.OnPointerClick(s.data); });
        }
    }
    if (s.dragging) {
        if (GameObject* drag = s.drag.get())
            Deliver<DragHandler>(drag, [&](DragHandler& h) { h.OnEndDrag(s.data); });
    }
    // A lifted finger hovers over nothing, so the hovered object gets its exit, after the release
    // and the end of the drag.
    UpdateHover(s, nullptr);
    s.press.reset();
    s.drag.reset();
    s.dragging = s.data.dragging = false;
    s.active = false;
}

void UISystem::UpdateHover(PointerState& s, GameObject* hit) {
    GameObject* now = FindReceiver<PointerEnterHandler>(hit);
    // Objects that handle only the exit are tracked too, or they would not hear the pointer leave.
    if (!now) now = FindReceiver<PointerExitHandler>(hit);
    GameObject* before = s.hover.get();
    if (now == before) return;
    // Stored before the calls, so the handlers run with the hover already up to date.
    s.hover = now;
    if (before)
        Deliver<PointerExitHandler>(before,
                                    [&](PointerExitHandler& h) { h.OnPointerExit(s.data); });
    if (now)
        Deliver<PointerEnterHandler>(now,
                                     [&](PointerEnterHandler& h) { h.OnPointerEnter(s.data); });
}

GameObject* UISystem::FindByPath(std::string_view path) {
    const size_t slash = path.find('/');
    // For "HUD/Pause/Icon" the root is "HUD" and "Pause/Icon" is looked up below it. Without a
    // slash the whole path is the root's name.
    const std::string_view rootName = path.substr(0, slash);
    for (Scene* scene : World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->destroyQueued() || go->transform().parent() || go->name() != rootName) continue;
            if (slash == std::string_view::npos) return go.get();
            // When a root of the right name lacks the rest of the path, the search goes on to the
            // next root.
            if (Transform* t = go->transform().Find(path.substr(slash + 1)))
                return &t->gameObject();
        }
    }
    return nullptr;
}

// Calls the click handlers without a hit test, so an object covered by another graphic can still
// be clicked. No press or release events are sent.
bool UISystem::Click(GameObject& object, std::string* why) {
    const std::string path = object.path();
    if (!object.activeInHierarchy()) return Refuse("click", path, "the object is inactive", why);
    if (const Selectable* s = object.GetComponent<Selectable>()) {
        if (!s->enabled()) return Refuse("click", path, "its button is disabled", why);
        if (!s->IsInteractable())
            return Refuse("click", path, "the button is not interactable", why);
    }
    if (!HandlerOn<PointerClickHandler>(object))
        return Refuse("click", path, "it has no button", why);
    PointerEventData data;
    data.pointerId = -1;
    if (const auto* rt = object.GetComponent<RectTransform>()) {
        data.position = data.pressPosition = rt->screenRect().center();
    }
    GameObject* target = &object;
    Deliver<PointerClickHandler>(target, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    return true;
}

bool UISystem::ClickPath(std::string_view path, std::string* why) {
    GameObject* go = FindByPath(path);
    if (!go) return Refuse("click", path, "no such object", why);
    return Click(*go, why);
}

bool UISystem::PointerDownOn(std::string_view path, std::string* why) {
    GameObject* go = FindByPath(path);
    if (!go) return Refuse("put a pointer on", path, "no such object", why);
    if (!go->activeInHierarchy())
        return Refuse("put a pointer on", path, "the object is inactive", why);
    const auto* rt = go->GetComponent<RectTransform>();
    if (!rt) return Refuse("put a pointer on", path, "it is not a UI object", why);
    InputSystem* input = InputSystem::Current();
    if (!input) return Refuse("put a pointer on", path, "there is no input system", why);
    // The path is the key PointerUpOn searches by, so each path can hold one pointer at a time.
    for (const auto& [held, id] : scriptPointers_)
        if (held == path)
            return Refuse("put a pointer on", path, "a pointer is already down on it", why);
    const int id = nextScriptPointer_++;
    scriptPointers_.emplace_back(std::string(path), id);
    // The widget gets this press from RoutePointers after a normal hit test, so a graphic covering
    // the centre can take it instead.
    input->PointerDown(id, rt->screenRect().center());
    return true;
}

bool UISystem::PointerUpOn(std::string_view path, std::string* why) {
    auto it = std::find_if(scriptPointers_.begin(), scriptPointers_.end(),
                           [&](const auto& p) { return p.first == path; });
    if (it == scriptPointers_.end())
        return Refuse("lift the pointer from", path, "no pointer is down on it", why);
    InputSystem* input = InputSystem::Current();
    if (!input) return Refuse("lift the pointer from", path, "there is no input system", why);
    // Copied first, because erasing the entry invalidates the iterator.
    const int id = it->second;
    scriptPointers_.erase(it);
    // Looked up again because the object may have moved or gone since the press; the release goes
    // to its present centre.
    const GameObject* go = FindByPath(path);
    const auto* rt = go ? go->GetComponent<RectTransform>() : nullptr;
    if (rt) {
        input->PointerUp(id, rt->screenRect().center());
    } else {
        input->PointerCancel(id);  // the object is gone: nothing to lift the pointer over
    }
    return true;
}

}  // namespace engine
