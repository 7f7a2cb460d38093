/*
 * Turns queued device events into state that stays fixed for a frame. The feeding methods check
 * codes and append to queue_; ApplyPending drains it once per frame, first clearing the one-frame
 * flags through AdvanceFrame, then passing events to Apply until one returns false. That event and
 * all behind it stay queued, which keeps their order. The getters read only what Apply has stored,
 * so a fed event is not visible before the next drain. Rumble and key-capture requests skip the
 * queue: they take effect at once, and the Take methods hand over the result and reset it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputRecorder.h"

namespace engine {

namespace {
// Feeding happens in bursts between frames; this covers a frame of a busy script
// or a flood of mouse motion without growing.
constexpr size_t kQueueReserve = 256;
constexpr size_t kTouchReserve = 16;

// A lifted touch stays in touches_ for the rest of its frame so that readers can see how it ended,
// so code looking for held pointers has to test this.
bool Lifted(const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
}

// The codes the state keeps: None names no key.
bool TrackedKey(int code) {
    return code > static_cast<int>(KeyCode::None) && code < static_cast<int>(KeyCode::Count);
}
bool TrackedButton(int button) {
    return button >= 0 && button < InputSystem::kMouseButtons;
}
}  // namespace

InputSystem::InputSystem() : ModuleSystem(this) {
    queue_.reserve(kQueueReserve);
    touches_.reserve(kTouchReserve);
}

// Common path of the live feeding calls. While live input is blocked the event is dropped, not
// held back for later.
void InputSystem::Queue(EventKind kind, int code, Vector3 value) {
    if (!liveBlocked_) queue_.push_back({kind, code, value});
}

// Bypasses the live-input block. The code check matters because Apply indexes keys_ and buttons_
// with the code directly.
void InputSystem::Feed(const InputEvent& event) {
    // A recorded event comes from a file: one that names no key or button is dropped.
    switch (event.kind) {
        case EventKind::KeyDown:
        case EventKind::KeyUp:
            if (!TrackedKey(event.code)) return;
            break;
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
            if (!TrackedButton(event.code)) return;
            break;
        default:
            // A kind cast from a stored number can lie outside the enumerators, so the upper bound
            // is tested here.
            if (static_cast<int>(event.kind) >= InputEvent::kKinds) return;
            break;
    }
    queue_.push_back(event);
}

void InputSystem::KeyDown(KeyCode key) {
    if (TrackedKey(static_cast<int>(key))) Queue(EventKind::KeyDown, static_cast<int>(key), {});
}
void InputSystem::KeyUp(KeyCode key) {
    if (TrackedKey(static_cast<int>(key))) Queue(EventKind::KeyUp, static_cast<int>(key), {});
}
void InputSystem::MouseButtonDown(int button) {
    if (TrackedButton(button)) Queue(EventKind::ButtonDown, button, {});
}
void InputSystem::MouseButtonUp(int button) {
    if (TrackedButton(button)) Queue(EventKind::ButtonUp, button, {});
}
void InputSystem::MouseMove(Vector2 p) {
    Queue(EventKind::MouseMove, 0, {p, 0.0f});
}
void InputSystem::PointerDown(int id, Vector2 p) {
    Queue(EventKind::PointerDown, id, {p, 0.0f});
}
void InputSystem::PointerMove(int id, Vector2 p) {
    Queue(EventKind::PointerMove, id, {p, 0.0f});
}
void InputSystem::PointerUp(int id, Vector2 p) {
    Queue(EventKind::PointerUp, id, {p, 0.0f});
}
void InputSystem::PointerCancel(int id) {
    Queue(EventKind::PointerCancel, id, {});
}
void InputSystem::SetAcceleration(Vector3 a) {
    Queue(EventKind::Acceleration, 0, a);
}
void InputSystem::SetGamepadAxes(Vector2 axes) {
    Queue(EventKind::Gamepad, 0, {axes, 0.0f});
}
void InputSystem::SetGamepadTriggers(Vector2 triggers) {
    Queue(EventKind::GamepadTriggers, 0, {triggers, 0.0f});
}
void InputSystem::DeviceLost() {
    Queue(EventKind::DeviceLost, 0, {});
}
void InputSystem::Rumble(float strength, float seconds) {
    // Strength and length are merged separately: 0.4 for 2 s followed by 0.9 for 0.5 s becomes 0.9
    // for 2 s.
    rumble_.strength = std::max(rumble_.strength, std::clamp(strength, 0.0f, 1.0f));
    rumble_.seconds = std::max(rumble_.seconds, std::max(seconds, 0.0f));
}
InputSystem::RumbleRequest InputSystem::TakeRumble() {
    const RumbleRequest r = rumble_;
    rumble_ = {};
    return r;
}
void InputSystem::CaptureNextKey() {
    // Clearing the previous result keeps an old, untaken key from being mistaken for the new one.
    capturing_ = true;
    captured_ = KeyCode::None;
}
void InputSystem::CancelCapture() {
    capturing_ = false;
    captured_ = KeyCode::None;
}
KeyCode InputSystem::TakeCapturedKey() {
    const KeyCode k = captured_;
    captured_ = KeyCode::None;
    return k;
}
void InputSystem::ReleaseAll() {
    Queue(EventKind::ReleaseAll, 0, {});
}

void InputSystem::HeldEvents(std::vector<InputEvent>& out) const {
    out.push_back({EventKind::MouseMove, 0, {mousePosition_, 0.0f}});
    for (size_t k = 0; k < keys_.size(); ++k)
        if (keys_[k].held) out.push_back({EventKind::KeyDown, static_cast<int>(k), {}});
    for (size_t b = 0; b < buttons_.size(); ++b)
        if (buttons_[b].held) out.push_back({EventKind::ButtonDown, static_cast<int>(b), {}});
    // Touches go out in list order, so the earliest held pointer remains the primary one after a
    // replay. Lifted ones are left out, since they are about to vanish.
    for (const Touch& t : touches_)
        if (!Lifted(t)) out.push_back({EventKind::PointerDown, t.fingerId, {t.position, 0.0f}});
    // A fresh system already starts at zero, so zero values need no event.
    if (acceleration_ != Vector3(0.0f)) out.push_back({EventKind::Acceleration, 0, acceleration_});
    if (gamepadAxes_ != Vector2(0.0f)) out.push_back({EventKind::Gamepad, 0, {gamepadAxes_, 0.0f}});
}

bool InputSystem::GetKey(KeyCode key) const {
    return key < KeyCode::Count && keys_[static_cast<size_t>(key)].held;
}
bool InputSystem::GetKeyDown(KeyCode key) const {
    return key < KeyCode::Count && keys_[static_cast<size_t>(key)].down;
}
bool InputSystem::GetKeyUp(KeyCode key) const {
    return key < KeyCode::Count && keys_[static_cast<size_t>(key)].up;
}
bool InputSystem::anyKey() const {
    for (const KeyState& k : keys_)
        if (k.held) return true;
    return false;
}
bool InputSystem::anyKeyDown() const {
    for (const KeyState& k : keys_)
        if (k.down) return true;
    return false;
}

// Pointers count as button 0, so a finger and a real left button read the same to the caller.
bool InputSystem::GetMouseButton(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return buttons_[button].held || (button == 0 && anyPointerHeld());
}
bool InputSystem::GetMouseButtonDown(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return buttons_[button].down || (button == 0 && pointerDownThisFrame_);
}
bool InputSystem::GetMouseButtonUp(int button) const {
    if (button < 0 || button >= kMouseButtons) return false;
    return buttons_[button].up || (button == 0 && pointerUpThisFrame_);
}

// The reference points into touches_, which the next frame's ApplyPending may erase from or grow,
// so it should not be kept across frames.
const Touch& InputSystem::GetTouch(int index) const {
    static const Touch kNone{};
    if (index < 0 || index >= touchCount()) {
        Log::Error("Input: no touch at index " + std::to_string(index) + " (" +
                   std::to_string(touchCount()) + " touches)");
        return kNone;
    }
    return touches_[static_cast<size_t>(index)];
}

// Also finds touches lifted this frame; callers test Lifted themselves. The pointer is good only
// until touches_ changes.
Touch* InputSystem::FindTouch(int id) {
    for (Touch& t : touches_)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool InputSystem::anyPointerHeld() const {
    for (const Touch& t : touches_)
        if (!Lifted(t)) return true;
    return false;
}

void InputSystem::ApplyPending() {
    const uint64_t frame = Time::frameCount();
    // A second call in the same frame must do nothing, or it would wipe the down and up flags
    // before others had read them. The initial UINT64_MAX lets the first frame through.
    if (appliedFrame_ == frame) return;
    appliedFrame_ = frame;
    AdvanceFrame();

    size_t applied = 0;
    // Stops at the first event that has to wait. With Space down, Space up and A down queued, this
    // frame applies only the first; the next applies the other two.
    while (applied < queue_.size() && Apply(queue_[applied]))
        ++applied;
    // Runs before the erase because the span points straight into queue_. Feeding from inside the
    // callback could reallocate the queue under it.
    if (recorder_ && applied > 0) recorder_->InputApplied(std::span(queue_.data(), applied));
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(applied));

    // Done once after the whole batch, so the position reflects the final set of pointers and not
    // the order in which they moved.
    if (pointerMovedInBatch_) {
        // The mouse position follows the primary (earliest held) pointer, else the last one.
        const Touch* primary = nullptr;
        for (const Touch& t : touches_) {
            if (!Lifted(t)) {
                primary = &t;
                break;
            }
        }
        // With every pointer lifted, the position rests where the last touch in the list ended.
        if (!primary && !touches_.empty()) primary = &touches_.back();
        if (primary) mousePosition_ = primary->position;
    }
}

void InputSystem::AdvanceFrame() {
    for (KeyState& k : keys_)
        k.down = k.up = k.changed = false;
    for (KeyState& b : buttons_)
        b.down = b.up = b.changed = false;
    pointerDownThisFrame_ = pointerUpThisFrame_ = pointerMovedInBatch_ = false;
    deviceLost_ = false;
    // Drops touches that lifted in the previous frame, which also frees their ids for a new
    // PointerDown.
    std::erase_if(touches_, Lifted);
    for (Touch& t : touches_) {
        // A resting finger sends no events, so each surviving touch is assumed still until a move
        // in this batch says otherwise.
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2(0.0f);
    }
}

// Returns true when the event is used up, false when it must wait. The repeat test comes first so
// that a repeated key-down never holds up the queue.
bool InputSystem::ApplyPress(KeyState& s, bool press) {
    if (s.held == press) return true;  // a repeat or a release of something not held
    if (s.changed) return false;       // the second change this frame waits for the next
    s.held = press;
    (press ? s.down : s.up) = true;
    s.changed = true;
    return true;
}

bool InputSystem::ApplyReleaseAll() {
    // All checks come before any change, so a release that must wait leaves the state untouched
    // and can run again whole next frame. Keys already released in this batch do not delay it.
    for (const KeyState& k : keys_)
        if (k.held && k.changed) return false;
    for (const KeyState& b : buttons_)
        if (b.held && b.changed) return false;
    for (const Touch& t : touches_)
        if (t.phase == TouchPhase::Began) return false;
    for (KeyState& k : keys_)
        ApplyPress(k, false);
    for (KeyState& b : buttons_)
        ApplyPress(b, false);
    // Taken before the phases change; afterwards no pointer would count as held and the up flag
    // could not be set.
    const bool wasHeld = anyPointerHeld();
    for (Touch& t : touches_)
        if (!Lifted(t)) t.phase = TouchPhase::Canceled;
    if (wasHeld) pointerUpThisFrame_ = pointerMovedInBatch_ = true;
    return true;
}

bool InputSystem::Apply(const Event& e) {
    const Vector2 p(e.value.x, e.value.y);
    switch (e.kind) {
        case EventKind::KeyDown:
            if (capturing_) {
                // The key never becomes held, so its later KeyUp finds nothing to release and
                // passes without effect. Returning true still counts the event as applied, so the
                // recorder hears it.
                captured_ = static_cast<KeyCode>(e.code);
                capturing_ = false;
                return true;
            }
            [[fallthrough]];
        case EventKind::KeyUp:
            return ApplyPress(keys_[static_cast<size_t>(e.code)], e.kind == EventKind::KeyDown);
        case EventKind::ButtonDown:
        case EventKind::ButtonUp:
            return ApplyPress(buttons_[static_cast<size_t>(e.code)],
                              e.kind == EventKind::ButtonDown);
        case EventKind::MouseMove:
            mousePosition_ = p;
            return true;
        case EventKind::PointerDown: {
            if (Touch* t = FindTouch(e.code))
                return !Lifted(*t);  // held: ignored; lifted now: next frame
            // Tested before the new touch is added, so only the first finger down raises the flag.
            if (!anyPointerHeld()) pointerDownThisFrame_ = true;
            touches_.push_back({e.code, p, Vector2(0.0f), p, TouchPhase::Began});
            pointerMovedInBatch_ = true;
            return true;
        }
        case EventKind::PointerMove: {
            Touch* t = FindTouch(e.code);
            if (!t || Lifted(*t)) return true;
            // Moves add up over the frame: from x 10 to 14 and then 12 gives a delta of 2. Going
            // back to 10 gives 0, which reads as Stationary.
            t->deltaPosition += p - t->position;
            t->position = p;
            // A touch that began this frame keeps Began even if it moves, so readers do not miss
            // its start.
            if (t->phase != TouchPhase::Began) {
                t->phase =
                    t->deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
            }
            pointerMovedInBatch_ = true;
            return true;
        }
        case EventKind::PointerUp:
        case EventKind::PointerCancel: {
            Touch* t = FindTouch(e.code);
            if (!t || Lifted(*t)) return true;
            if (t->phase == TouchPhase::Began)
                return false;  // went down this frame: lifts next frame
            if (e.kind == EventKind::PointerUp) {
                t->deltaPosition += p - t->position;
                t->position = p;
                t->phase = TouchPhase::Ended;
            } else {
                t->phase = TouchPhase::Canceled;
            }
            // Tested after the phase change, so this pointer no longer counts and only the last
            // one lifting raises the flag.
            if (!anyPointerHeld()) pointerUpThisFrame_ = true;
            pointerMovedInBatch_ = true;
            return true;
        }
        case EventKind::Acceleration:
            acceleration_ = e.value;
            return true;
        case EventKind::Gamepad:
            gamepadAxes_ = p;
            return true;
        case EventKind::GamepadTriggers:
            gamepadTriggers_ = p;
            return true;
        case EventKind::DeviceLost:
            deviceLost_ = true;
            return true;
        case EventKind::ReleaseAll:
            return ApplyReleaseAll();
    }
    return true;
}

}  // namespace engine
