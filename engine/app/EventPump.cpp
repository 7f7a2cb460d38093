/*
 * Drains SDL's event queue and passes each event on in one of two ways: input goes straight to the
 * current InputSystem, and window events and the F11/F12 shortcuts are collected as flags in the
 * Result that Poll returns. Coordinates are converted to drawable pixels with the origin at the
 * bottom left before they are fed. Per-device records (pads_, fingers_, mouseDown_, startKey_)
 * remember what is held, so that a later release or unplugging lifts exactly what was pressed.
 * Without a current InputSystem input events are dropped, but window flags are still reported.
 * Rumble requests are played once per Poll, after the events.
 */
#include "engine/app/EventPump.h"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Window.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {

// Maps physical key positions, not the letters of the player's layout. The runs of letters,
// digits, function keys and keypad digits are mapped by distance from their first key, so KeyCode
// must list them without gaps in the same order: SDL_SCANCODE_C is 2 past A and becomes KeyCode::A
// + 2. The rest go through the switch.
KeyCode FromScancode(SDL_Scancode s) {
    const auto offset = [](KeyCode first, int n) {
        return static_cast<KeyCode>(static_cast<int>(first) + n);
    };
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return offset(KeyCode::A, s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
        return offset(KeyCode::Alpha1, s - SDL_SCANCODE_1);
    if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
        return offset(KeyCode::F1, s - SDL_SCANCODE_F1);
    if (s >= SDL_SCANCODE_KP_1 && s <= SDL_SCANCODE_KP_9)
        return offset(KeyCode::Keypad1, s - SDL_SCANCODE_KP_1);
    switch (s) {
        // SDL places 0 after 9, in the top row and on the keypad alike, so neither zero fits the
        // runs above.
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0:
            return KeyCode::Keypad0;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        default:
            // None marks a key the engine doesn't know; Handle drops it.
            return KeyCode::None;
    }
}

// The game pad's buttons stand in for keys: A presses like Enter, the d-pad moves
// like the arrows, back is Escape (start is handled apart: it depends on the focus).
KeyCode FromControllerButton(Uint8 button) {
    // Buttons left out here, such as B or the shoulders, yield None, which Press ignores; they
    // reach the game only through BindableButton.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::Escape;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}

// The buttons a player may bind, fed as keys of their own.
KeyCode BindableButton(Uint8 button) {
    // A is in both tables, so one press of it feeds GamepadA and Return. The d-pad, back and start
    // aren't listed and have no bindable key.
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::GamepadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::GamepadB;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::GamepadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::GamepadY;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::GamepadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::GamepadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::GamepadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::GamepadRightStick;
        default:
            return KeyCode::None;
    }
}

// A Sint16 reaches one step further down than up: -32768 / 32767 is slightly below -1, and the
// clamp brings it back to -1.
float StickAxis(Sint16 v) {
    return std::clamp(static_cast<float>(v) / 32767.0f, -1.0f, 1.0f);
}

// A rumble's strength split over the two motors: the heavy one takes the full
// strength, the light one half, which reads as a thump rather than a buzz.
constexpr float kLightMotorShare = 0.5f;

}  // namespace

// Opens the pads already connected and the first accelerometer found; pads plugged in later arrive
// through Handle. The window is kept by reference and must outlive the pump.
EventPump::EventPump(Window& window) : window_(window) {
    // Controllers and sensors are optional: without them the keyboard and mouse still work.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            OpenController(i);
    }
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) == 0) {
        for (int i = 0; i < SDL_NumSensors(); ++i) {
            if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
                accelerometer_ = SDL_SensorOpen(i);
                break;
            }
        }
    }
}

// The handles are closed before the subsystems they belong to are quit.
EventPump::~EventPump() {
    for (SDL_GameController* c : controllers_)
        SDL_GameControllerClose(c);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    SDL_QuitSubSystem(SDL_INIT_SENSOR);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Takes a device index, which can shift as devices come and go, whereas the instance id looked up
// here stays with the pad for as long as it is connected.
void EventPump::OpenController(int index) {
    if (!SDL_IsGameController(index)) return;
    // SDL announces the pads present at start-up as added too: open each once.
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    for (SDL_GameController* c : controllers_)
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == id) return;
    // A pad that fails to open gives null and is left out, so controllers_ holds only valid
    // handles.
    if (SDL_GameController* c = SDL_GameControllerOpen(index)) controllers_.push_back(c);
}

// Finds the record for an instance id, or adds one at rest. The reference is valid only until
// pads_ next grows or shrinks, so don't keep it beyond the event being handled.
EventPump::Pad& EventPump::PadFor(int32_t id) {
    for (Pad& p : pads_)
        if (p.id == id) return p;
    pads_.push_back({.id = id});
    return pads_.back();
}

// Feeds a key to the InputSystem and keeps pad.held in step with it. held lists a key at most
// once, and Unplugged relies on it to know what to release.
void EventPump::Press(Pad& pad, KeyCode key, bool down) {
    InputSystem* input = InputSystem::Current();
    if (key == KeyCode::None || !input) return;
    const auto at = std::find(pad.held.begin(), pad.held.end(), key);
    if (down) {
        if (at == pad.held.end()) pad.held.push_back(key);
        input->KeyDown(key);
    } else {
        if (at != pad.held.end()) pad.held.erase(at);
        input->KeyUp(key);
    }
}

// Closes the pad's handle if it was opened, then undoes what its record says it was holding. The
// two searches are separate because a record can exist without a handle.
void EventPump::Unplugged(int32_t id) {
    for (size_t i = 0; i < controllers_.size(); ++i) {
        if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controllers_[i])) != id) continue;
        SDL_GameControllerClose(controllers_[i]);
        controllers_.erase(controllers_.begin() + static_cast<std::ptrdiff_t>(i));
        // Erasing shifts the later entries, so the loop ends here instead of going on with a stale
        // index.
        break;
    }
    InputSystem* input = InputSystem::Current();
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].id != id) continue;
        // The record is moved out before it is erased, because its held keys are still needed for
        // the releases below.
        Pad pad = std::move(pads_[i]);
        pads_.erase(pads_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!input) break;
        for (KeyCode key : pad.held)
            input->KeyUp(key);
        // The stick and triggers go back to rest unless another pad is pushing them.
        const Pad* other = pads_.empty() ? nullptr : &pads_.back();
        input->SetGamepadAxes(other ? other->stick : Vector2(0.0f));
        input->SetGamepadTriggers(other ? other->triggers : Vector2(0.0f));
        break;
    }
    // Reported even when the pad had no record, that is, when it was unplugged without having sent
    // an axis or button event.
    if (input) input->DeviceLost();
}

// Takes the pending request even if no pad can play it. Strength 1 for 0.25 seconds gives 65535 on
// the heavy motor, 32767 on the light one, and 250 ms.
void EventPump::Rumble() {
    InputSystem* input = InputSystem::Current();
    if (!input) return;
    const InputSystem::RumbleRequest r = input->TakeRumble();
    // A strength or duration of zero or less means there is nothing to play, and leaves a rumble
    // already running alone.
    if (r.strength <= 0.0f || r.seconds <= 0.0f) return;
    // Clamped before the cast, since a share above 1 would not fit in 16 bits.
    const auto motor = [](float share) {
        return static_cast<Uint16>(std::clamp(share, 0.0f, 1.0f) * 65535.0f);
    };
    const auto ms = static_cast<Uint32>(r.seconds * 1000.0f);
    for (SDL_GameController* c : controllers_) {
        if (!SDL_GameControllerHasRumble(c)) continue;
        SDL_GameControllerRumble(c, motor(r.strength), motor(r.strength * kLightMotorShare), ms);
    }
}

// Mouse events count in window units, which differ from pixels on a high-density display. With a
// 640x360 window and a 1280x720 drawable, (100, 90) becomes (100 * 2, (360 - 90) * 2) = (200,
// 540).
Vector2 EventPump::MouseToPixels(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_.WindowSize(ww, wh);
    window_.DrawableSize(dw, dh);
    // A window reporting a size of zero gets a scale of 1 instead of a division by zero.
    const float sx = ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
    const float sy = wh > 0 ? static_cast<float>(dh) / static_cast<float>(wh) : 1.0f;
    // SDL counts from the top-left; the engine's screen from the bottom-left.
    return {static_cast<float>(x) * sx, static_cast<float>(wh - y) * sy};
}

// Maps SDL's finger id to a small pointer number that stays the same until the finger lifts. With
// create false, an unknown finger gives -1 and the caller drops the event.
int EventPump::PointerFor(int64_t finger, bool create) {
    for (const Finger& f : fingers_) {
        if (f.id == finger) return f.pointer;
    }
    if (!create) return -1;
    // Pointer 0 is the mouse; fingers take the lowest free number above it.
    int id = 1;
    // With fingers on 1, 2 and 3, lifting the second frees 2, and the next finger down gets 2
    // rather than 4.
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [id](const Finger& f) { return f.pointer == id; }))
        ++id;
    fingers_.push_back({finger, id});
    return id;
}

// All events handled in one call share one Result, so a flag set by an early event is still set
// when the call returns, except that focus lost and gained cancel each other.
EventPump::Result EventPump::Poll(int waitMilliseconds) {
    Result result;
    SDL_Event e;
    // SDL_WaitEventTimeout takes the event off the queue, so it has to be handled here; the loop
    // below would not see it again.
    if (waitMilliseconds > 0 && SDL_WaitEventTimeout(&e, waitMilliseconds)) Handle(e, result);
    while (SDL_PollEvent(&e))
        Handle(e, result);
    Rumble();
    return result;
}

void EventPump::Handle(const SDL_Event& e, Result& result) {
    InputSystem* input = InputSystem::Current();
    int dw = 0, dh = 0;
    switch (e.type) {
        case SDL_QUIT:
            result.quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                // SDL can send both events for one resize; they set the same flag, so the caller
                // sees a single resize.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    result.resized = true;
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    result.moved = true;
                    break;
                // The later of the two focus events wins: lost and then gained within one Poll
                // reports only focusGained.
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    result.focusLost = true;
                    result.focusGained = false;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    result.focusGained = true;
                    result.focusLost = false;
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    result.quit = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = e.type == SDL_KEYDOWN;
            // Auto-repeat is left out so that holding F11 toggles full screen once. Both shortcuts
            // are also fed on as ordinary keys below.
            if (down && !e.key.repeat) {
                if (e.key.keysym.scancode == SDL_SCANCODE_F11) result.toggleFullscreen = true;
                if (e.key.keysym.scancode == SDL_SCANCODE_F12) result.screenshot = true;
            }
            // Repeats stop here, so a held key gives one KeyDown until it is released.
            if (e.key.repeat) break;
            const KeyCode key = FromScancode(e.key.keysym.scancode);
            if (key == KeyCode::None || !input) break;
            if (down) {
                input->KeyDown(key);
            } else {
                input->KeyUp(key);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || !input)
                break;  // fingers come as their own events
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Buttons are numbered 0 left, 1 right, 2 middle; extra buttons become -1 and are
            // ignored.
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_RIGHT  ? 1
                               : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                      : -1;
            if (button < 0) break;
            if (down) {
                input->MouseButtonDown(button);
            } else {
                input->MouseButtonUp(button);
            }
            // The left button is fed twice, as mouse button 0 and as pointer 0, the latter with
            // its position.
            if (button == 0) {
                const Vector2 p = MouseToPixels(e.button.x, e.button.y);
                if (down) {
                    input->PointerDown(0, p);
                } else {
                    input->PointerUp(0, p);
                }
                // Remembered so that motion moves pointer 0 only while the left button is down;
                // without it, hovering would look like a drag.
                mouseDown_ = down;
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID || !input) break;
            const Vector2 p = MouseToPixels(e.motion.x, e.motion.y);
            // The mouse position is fed on every motion, pressed or not.
            input->MouseMove(p);
            if (mouseDown_) input->PointerMove(0, p);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (!input) break;
            window_.DrawableSize(dw, dh);
            // SDL gives finger positions as fractions from the top left. On a 1280x720 drawable,
            // (0.25, 0.25) becomes (320, 0.75 * 720) = (320, 540).
            const Vector2 p(e.tfinger.x * static_cast<float>(dw),
                            (1.0f - e.tfinger.y) * static_cast<float>(dh));
            // Only a finger going down gets a new number; motion or lifting of a finger that isn't
            // tracked gives -1 and is skipped.
            const int id = PointerFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN) {
                input->PointerDown(id, p);
            } else if (e.type == SDL_FINGERMOTION) {
                input->PointerMove(id, p);
            } else {
                input->PointerUp(id, p);
                // The entry goes only after PointerUp has used its number, which then becomes free
                // for the next finger.
                fingers_.erase(
                    std::remove_if(fingers_.begin(), fingers_.end(),
                                   [&e](const Finger& f) { return f.id == e.tfinger.fingerId; }),
                    fingers_.end());
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index; in the removal event below it is an instance id. That
            // is why OpenController and Unplugged take different kinds of number.
            OpenController(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            Unplugged(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION: {
            if (!input) break;
            // The left stick tilts like the phone would: x right, y up; the triggers
            // read 0 at rest to 1 pulled.
            Pad& pad = PadFor(e.caxis.which);
            const float v = StickAxis(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    // An event carries one axis only, so the record supplies the other one and
                    // both are fed together.
                    pad.stick.x = v;
                    input->SetGamepadAxes(pad.stick);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's y axis grows downwards. A stick pushed fully up reads -32768, which
                    // StickAxis clamps to -1 and this turns into +1.
                    pad.stick.y = -v;
                    input->SetGamepadAxes(pad.stick);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // The left trigger is stored in x and the right one in y; a negative reading
                    // counts as 0.
                    pad.triggers.x = std::max(v, 0.0f);
                    input->SetGamepadTriggers(pad.triggers);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    pad.triggers.y = std::max(v, 0.0f);
                    input->SetGamepadTriggers(pad.triggers);
                    break;
                default:
                    break;
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (!input) break;
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            Pad& pad = PadFor(e.cbutton.which);
            // Each button goes through both tables, and Press ignores a None. B therefore feeds
            // only GamepadB, and the d-pad only its arrow key.
            Press(pad, BindableButton(e.cbutton.button), down);
            KeyCode key = FromControllerButton(e.cbutton.button);
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_START) {
                // Start presses the focused button of a panel that is up, and otherwise
                // is Escape (which pauses a run, or backs out of a panel whose focus is
                // on a slider, where Return would do nothing); its release lifts the
                // same key.
                if (down) {
                    const UISystem* ui = UISystem::Current();
                    // No UISystem, no focus, or a focused control that isn't a Button all give
                    // false, and so Escape.
                    const bool onButton =
                        ui && dynamic_cast<const Button*>(ui->navigation().focused());
                    startKey_ = onButton ? KeyCode::Return : KeyCode::Escape;
                }
                // The release uses the key chosen at the press, because the press itself may have
                // moved the focus or closed the panel. Choosing again could lift the other key and
                // leave the first one held.
                key = startKey_;
            }
            Press(pad, key, down);
            break;
        }
        case SDL_SENSORUPDATE: {
            // Only the accelerometer opened by the constructor counts; readings from other sensors
            // are dropped.
            if (!input || !accelerometer_ ||
                e.sensor.which != SDL_SensorGetInstanceID(accelerometer_))
                break;
            // SDL reports m/s² with gravity pointing up from the screen; the game reads
            // g with a device lying face up reading (0, 0, -1).
            const float g = SDL_STANDARD_GRAVITY;
            // All three axes are divided by g and change sign: 4.903325 m/s² on x is fed as -0.5.
            input->SetAcceleration(
                {-e.sensor.data[0] / g, -e.sensor.data[1] / g, -e.sensor.data[2] / g});
            break;
        }
        default:
            break;
    }
}

}  // namespace engine
