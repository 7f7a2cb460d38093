/*
 * Answers input queries by forwarding each to the current InputSystem, looked up again on every
 * call, so nothing is cached between calls. Most queries go through one helper that supplies a
 * neutral value when no system exists. Only the axis query computes something of its own, by
 * merging keys with the game pad.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Has static lifetime because GetTouch returns a reference to it.
const Touch kNoTouch{};

// The fallback's type fixes R, and the result comes back by value. A query that returns a
// reference cannot use this without copying.
template <class F, class R>
R Read(F&& f, R fallback) {
    const InputSystem* s = InputSystem::Current();
    return s ? f(*s) : fallback;
}

// Each direction counts once even with both of its keys held, and opposite directions cancel to 0.
float KeyAxis(const InputSystem& s, KeyCode minus1, KeyCode minus2, KeyCode plus1, KeyCode plus2) {
    float v = 0.0f;
    if (s.GetKey(minus1) || s.GetKey(minus2)) v -= 1.0f;
    if (s.GetKey(plus1) || s.GetKey(plus2)) v += 1.0f;
    return v;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    return Read([&](const InputSystem& s) { return s.GetKey(key); }, false);
}
bool Input::GetKeyDown(KeyCode key) {
    return Read([&](const InputSystem& s) { return s.GetKeyDown(key); }, false);
}
bool Input::GetKeyUp(KeyCode key) {
    return Read([&](const InputSystem& s) { return s.GetKeyUp(key); }, false);
}
bool Input::anyKey() {
    return Read([](const InputSystem& s) { return s.anyKey(); }, false);
}
bool Input::anyKeyDown() {
    return Read([](const InputSystem& s) { return s.anyKeyDown(); }, false);
}
bool Input::GetMouseButton(int button) {
    return Read([&](const InputSystem& s) { return s.GetMouseButton(button); }, false);
}
bool Input::GetMouseButtonDown(int button) {
    return Read([&](const InputSystem& s) { return s.GetMouseButtonDown(button); }, false);
}
bool Input::GetMouseButtonUp(int button) {
    return Read([&](const InputSystem& s) { return s.GetMouseButtonUp(button); }, false);
}
Vector2 Input::mousePosition() {
    return Read([](const InputSystem& s) { return s.mousePosition(); }, Vector2(0.0f));
}
int Input::touchCount() {
    return Read([](const InputSystem& s) { return s.touchCount(); }, 0);
}
// Bypasses Read, whose by-value result would leave the returned reference dangling.
const Touch& Input::GetTouch(int index) {
    const InputSystem* s = InputSystem::Current();
    return s ? s->GetTouch(index) : kNoTouch;
}
Vector3 Input::acceleration() {
    return Read([](const InputSystem& s) { return s.acceleration(); }, Vector3(0.0f));
}
Vector2 Input::gamepadAxes() {
    return Read([](const InputSystem& s) { return s.gamepadAxes(); }, Vector2(0.0f));
}

Vector2 Input::gamepadTriggers() {
    return Read([](const InputSystem& s) { return s.gamepadTriggers(); }, Vector2(0.0f));
}
bool Input::deviceLost() {
    return Read([](const InputSystem& s) { return s.deviceLost(); }, false);
}
void Input::Rumble(float strength, float seconds) {
    // Needs the mutable system, while Read passes a const one.
    if (InputSystem* s = InputSystem::Current()) s->Rumble(strength, seconds);
}

float Input::GetAxis(InputAxis axis) {
    const InputSystem* s = InputSystem::Current();
    if (!s) return 0.0f;
    const float keys =
        axis == InputAxis::Horizontal
            ? KeyAxis(*s, KeyCode::LeftArrow, KeyCode::A, KeyCode::RightArrow, KeyCode::D)
            : KeyAxis(*s, KeyCode::DownArrow, KeyCode::S, KeyCode::UpArrow, KeyCode::W);
    const float pad = axis == InputAxis::Horizontal ? s->gamepadAxes().x : s->gamepadAxes().y;
    // Right arrow with the pad at 0.5 sums to 1.5 and gives 1; left arrow with the same pad gives
    // -0.5.
    return std::clamp(keys + pad, -1.0f, 1.0f);
}

}  // namespace engine
