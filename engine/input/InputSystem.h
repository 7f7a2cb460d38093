// InputSystem: the state of every input device for one run, and the single
// feeding interface that the SDL front end, the command-line script and the
// autopilot all use. Whoever builds the engine (the app, a test fixture)
// makes one; while it lives it is InputSystem::Current() and the Input facade
// reads it.
//
// Feeding calls may come at any time; they are queued and applied in order at
// the start of the next frame (the BeginFrame hook), after the per-frame flags
// of the previous frame are cleared and the touch phases advanced. A device
// that changes twice within one batch (a key pressed and released between two
// frames) keeps the second change, and everything fed after it, for the next
// frame: such a key reads as down in one frame and as up in the next, never
// as nothing at all.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ModuleSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/MathTypes.h"

namespace engine {

class InputRecorder;

class InputSystem final : public ModuleSystem<InputSystem> {
public:
    static constexpr int kMouseButtons = 3;  // 0 left, 1 right, 2 middle

    /// Registers with the current Runtime and becomes Current().
    InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // Feeding. Positions are screen pixels, (0, 0) bottom-left.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    /// Buttons of a real mouse. The UI is driven by pointers: feed the left button
    /// as pointer 0 (PointerDown(0, ...)) so buttons and sliders see it.
    void MouseButtonDown(int button);
    void MouseButtonUp(int button);
    /// A mouse moving without a pointer down (hover); moves mousePosition.
    void MouseMove(Vector2 position);
    /// A pointer (finger, or the mouse as pointer 0) going down, moving, lifting or
    /// being taken away. A second PointerDown of a held id is ignored, as is a
    /// move, lift or cancel of an id that is not down.
    void PointerDown(int id, Vector2 position);
    void PointerMove(int id, Vector2 position);
    void PointerUp(int id, Vector2 position);
    void PointerCancel(int id);
    /// The accelerometer: gravity in g along the device axes, x to the right.
    void SetAcceleration(Vector3 acceleration);
    /// The game pad's left stick, each axis in [-1, 1] (after its dead zone).
    void SetGamepadAxes(Vector2 axes);
    /// The game pad's triggers, left and right, each in [0, 1].
    void SetGamepadTriggers(Vector2 triggers);
    /// A device went away (a game pad unplugged): whoever needs to can react in the
    /// frame it applies (the game pauses a run).
    void DeviceLost();
    /// Asks for a rumble of `strength` (0..1) for `seconds` on the game pads that
    /// have one; the front end takes it (TakeRumble). Asked twice before it is
    /// taken, the stronger and the longer count.
    void Rumble(float strength, float seconds);
    struct RumbleRequest {
        float strength = 0.0f;
        float seconds = 0.0f;
    };
    /// The rumble asked for since the last call, and clears it; zero strength when none.
    RumbleRequest TakeRumble();
    /// The next key that goes down is not applied but kept for capturedKey(), so a
    /// "press a key to bind it" prompt sees it and nothing else does (the menus, the
    /// pause key). Only keyboard and game-pad keys are caught.
    void CaptureNextKey();
    void CancelCapture();
    bool capturing() const { return capturing_; }
    /// The key caught since CaptureNextKey (None while waiting), and forgets it.
    KeyCode TakeCapturedKey();
    /// Lifts every held key and button and cancels every pointer (focus lost).
    void ReleaseAll();

    // Recording and replay.
    /// Hears the events each frame applies (null: none). Not owned.
    void SetRecorder(InputRecorder* recorder) { recorder_ = recorder; }
    InputRecorder* recorder() const { return recorder_; }
    /// While blocked, the feeding calls above are ignored: a replay plays its recorded
    /// events through Feed and the devices' own must not mix in.
    void SetLiveInputBlocked(bool blocked) { liveBlocked_ = blocked; }
    bool liveInputBlocked() const { return liveBlocked_; }
    /// Queues a recorded event as it was fed, blocked or not.
    void Feed(const InputEvent& event);
    /// The events that bring a fresh input system to what this one holds now (held
    /// keys and buttons, pointers down, the mouse's place, the tilt and the stick).
    void HeldEvents(std::vector<InputEvent>& out) const;

    // State, as of the current frame.
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;
    bool anyKeyDown() const;
    /// Button 0 also reads the pointers: held while any pointer is down, down in the
    /// frame the first pointer went down, up in the frame the last one lifted.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// The primary pointer's position while one is down (the earliest held pointer),
    /// else wherever the mouse or the last pointer was.
    Vector2 mousePosition() const { return mousePosition_; }
    /// Pointers of this frame in the order they went down, including those that
    /// ended or were canceled this frame.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const std::vector<Touch>& touches() const { return touches_; }
    /// Logs an error and returns a neutral touch for an index out of range.
    const Touch& GetTouch(int index) const;
    Vector3 acceleration() const { return acceleration_; }
    Vector2 gamepadAxes() const { return gamepadAxes_; }
    Vector2 gamepadTriggers() const { return gamepadTriggers_; }
    /// True in the frame a DeviceLost call applied.
    bool deviceLost() const { return deviceLost_; }

    /// Applies the queued events for this frame; runs once per frame whoever calls
    /// first (the BeginFrame hook, or the UI routing that needs fresh input).
    void ApplyPending();
    void BeginFrame() override { ApplyPending(); }

private:
    using EventKind = InputEvent::Kind;
    using Event = InputEvent;
    struct KeyState {
        bool held = false;
        bool down = false;
        bool up = false;
        bool changed = false;  // changed in the batch being applied
    };

    void Queue(EventKind kind, int code, Vector3 value);
    void AdvanceFrame();
    /// False when the event must wait for the next frame.
    bool Apply(const Event& e);
    static bool ApplyPress(KeyState& s, bool press);
    bool ApplyReleaseAll();
    Touch* FindTouch(int id);
    bool anyPointerHeld() const;

    std::vector<Event> queue_;
    std::array<KeyState, static_cast<size_t>(KeyCode::Count)> keys_{};
    std::array<KeyState, kMouseButtons> buttons_{};
    std::vector<Touch> touches_;
    Vector2 mousePosition_{0.0f};
    Vector3 acceleration_{0.0f};
    Vector2 gamepadAxes_{0.0f};
    Vector2 gamepadTriggers_{0.0f};
    bool deviceLost_ = false;
    RumbleRequest rumble_;
    bool capturing_ = false;
    KeyCode captured_ = KeyCode::None;
    bool pointerDownThisFrame_ = false;
    bool pointerUpThisFrame_ = false;
    bool pointerMovedInBatch_ = false;
    uint64_t appliedFrame_ = UINT64_MAX;
    InputRecorder* recorder_ = nullptr;
    bool liveBlocked_ = false;
};

}  // namespace engine
