// EventPump: turns SDL's events into the engine's — keys, the mouse as
// pointer 0, fingers as further pointers, game-controller sticks, the
// accelerometer — fed to the InputSystem, and window events (resize, focus,
// close) reported to the windowed loop. One per windowed run.
// Game-pad buttons are fed as keys: A as Return, the d-pad as the arrows,
// back as Escape, and start as Return while a panel's button has the focus
// (it presses it) or else as Escape; the face, shoulder and stick buttons also
// as their own Gamepad keys, which the player may bind. The left stick and the
// triggers are fed as they read (the bike applies its dead zones). Pads may come
// and go while the game runs: one unplugged releases every key it held and its
// stick and triggers, and reports the lost device. Rumbles the game asks for
// play on every pad that has a motor.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/MathTypes.h"

union SDL_Event;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

class Window;

class EventPump {
public:
    struct Result {
        bool quit = false;
        bool resized = false;
        bool moved = false;
        bool focusLost = false;
        bool focusGained = false;
        bool toggleFullscreen = false;
        bool screenshot = false;
    };

    explicit EventPump(Window& window);
    ~EventPump();
    EventPump(const EventPump&) = delete;
    EventPump& operator=(const EventPump&) = delete;

    /// Handles every waiting event; with a timeout, first waits up to that long for one.
    Result Poll(int waitMilliseconds = 0);
    /// Handles one event (Poll calls it; tests hand it made-up events).
    void Handle(const SDL_Event& e, Result& result);
    /// The game pads open now.
    size_t padCount() const { return controllers_.size(); }

private:
    Vector2 MouseToPixels(int x, int y) const;
    int PointerFor(int64_t finger, bool create);
    void OpenController(int index);
    void Rumble();
    /// What one pad holds, by its SDL instance id (events made up by tests have ids of
    /// pads that were never opened; they are tracked the same way).
    struct Pad {
        int32_t id = -1;
        std::vector<KeyCode> held;
        Vector2 stick{0.0f};
        Vector2 triggers{0.0f};
    };
    Pad& PadFor(int32_t id);
    void Press(Pad& pad, KeyCode key, bool down);
    void Unplugged(int32_t id);

    Window& window_;
    std::vector<_SDL_GameController*> controllers_;
    std::vector<Pad> pads_;
    _SDL_Sensor* accelerometer_ = nullptr;
    struct Finger {
        int64_t id;
        int pointer;
    };
    std::vector<Finger> fingers_;
    bool mouseDown_ = false;
    KeyCode startKey_ = KeyCode::None;  // what the held start button stands for
};

}  // namespace engine
