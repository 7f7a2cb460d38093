// KeyCode: the keyboard keys (and game-pad buttons) the game and the engine know by name. The SDL
// front end maps its scancodes onto these, the command-line script and the
// autopilot name them ("Space", "LeftArrow", "Escape", "A", "Alpha1", "F11").
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : uint8_t {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadEnter,
    KeypadPlus,
    KeypadMinus,
    Minus,
    Equals,
    Comma,
    Period,
    Slash,
    Backslash,
    Semicolon,
    Quote,
    BackQuote,
    LeftBracket,
    RightBracket,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    // A game pad's face, shoulder and stick buttons, which the player may bind. The
    // front end also feeds A, back, start and the d-pad as the keys the menus answer.
    GamepadA,
    GamepadB,
    GamepadX,
    GamepadY,
    GamepadLeftShoulder,
    GamepadRightShoulder,
    GamepadLeftStick,
    GamepadRightStick,
    Count  // number of keys; not a key
};

/// The key's name as scripts write it ("LeftArrow"); "None" for Count.
std::string_view KeyCodeName(KeyCode key);
/// The key with that name, ignoring case ("space", "Space", "SPACE"); nothing for an
/// unknown name. "Enter" is accepted for Return, and a single letter or digit names
/// that letter or digit key ("a", "1").
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
