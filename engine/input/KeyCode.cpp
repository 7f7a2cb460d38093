/*
 * Converts between key codes and their script names through one table indexed by the enum value.
 * Both directions use the same table, so a name produced here reads back as the same key. Lookups
 * by name also accept two shorthands that the table does not hold.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {

// Entries must keep the order of the KeyCode enumerators, since position is the only link between
// them. A new key needs its name at the same place here.
constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "Keypad0",
    "Keypad1",
    "Keypad2",
    "Keypad3",
    "Keypad4",
    "Keypad5",
    "Keypad6",
    "Keypad7",
    "Keypad8",
    "Keypad9",
    "KeypadEnter",
    "KeypadPlus",
    "KeypadMinus",
    "Minus",
    "Equals",
    "Comma",
    "Period",
    "Slash",
    "Backslash",
    "Semicolon",
    "Quote",
    "BackQuote",
    "LeftBracket",
    "RightBracket",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "GamepadA",
    "GamepadB",
    "GamepadX",
    "GamepadY",
    "GamepadLeftShoulder",
    "GamepadRightShoulder",
    "GamepadLeftStick",
    "GamepadRightStick",
};

// The casts matter because std::tolower is undefined for negative values, which a plain char may
// hold.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // Count, or a larger value from a cast, falls back to the first entry.
    return i < kNames.size() ? kNames[i] : kNames[0];
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0]))) {
        // Relies on Alpha0 to Alpha9 being consecutive: "7" gives Alpha0 + 7, which is Alpha7.
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
    }
    if (EqualsIgnoreCase(name, "Enter")) return KeyCode::Return;
    // Single letters need no special case, as the table lists them as they are. "None" matches too
    // and returns KeyCode::None, which differs from the empty result for an unknown name.
    for (size_t i = 0; i < kNames.size(); ++i) {
        if (EqualsIgnoreCase(name, kNames[i])) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace engine
