/*
 * Captures one key at a time for a chosen row and binds it to that row's action. Listen marks the
 * row in listening_ and asks the input system for the next key; Update polls for it and ends the
 * wait with a cancel, a refusal or a saved binding. The bindings live in GameData, so Refresh and
 * ApplyDriveKeys read them from there.
 */
#include "game/menus/KeyRebinder.h"

#include <cctype>
#include <utility>

#include "engine/input/InputSystem.h"
#include "engine/ui/Text.h"
#include "game/content/GameData.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

// toupper is undefined for negative values other than EOF, hence the step through unsigned char.
std::string Upper(std::string s) {
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string KeyRebinder::KeysText(const std::vector<engine::KeyCode>& keys) {
    std::string out;
    for (engine::KeyCode k : keys) {
        if (!out.empty()) out += " / ";
        out += KeyBindings::Label(k);
    }
    return out;
}

void KeyRebinder::ApplyDriveKeys() {
    const GameData* data = GameData::Current();
    sdk::VehiclePhysics* vehicle = sdk::VehiclePhysics::Current();
    if (!data || !vehicle) return;
    sdk::VehicleSettings::DriveKeys& keys = vehicle->settings.keys;
    const std::pair<const char*, std::vector<engine::KeyCode>*> actions[] = {
        {"throttle", &keys.throttle},
        {"brake", &keys.brake},
        {"left", &keys.left},
        {"right", &keys.right}};
    // An action without an entry in the bindings leaves the vehicle's own keys in place.
    for (const auto& [action, out] : actions)
        if (const auto* bound = data->keys.KeysOf(action)) *out = *bound;
}

void KeyRebinder::OnEnable() {
    Refresh();
    if (engine::Text* t = status.get()) t->SetText("");
}

void KeyRebinder::OnDisable() {
    Stop();
}

void KeyRebinder::Stop() {
    // Leaves the input system alone unless this section is the one waiting, so a capture started
    // elsewhere is not cancelled.
    if (listening_ < 0) return;
    listening_ = -1;
    if (engine::InputSystem* input = engine::InputSystem::Current()) input->CancelCapture();
}

void KeyRebinder::Listen(size_t index) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (index >= rows.size() || !input) return;
    // Puts the keys back on a row that was already waiting, which would otherwise keep reading
    // PRESS A KEY.
    Refresh();
    listening_ = static_cast<int>(index);
    input->CaptureNextKey();
    if (engine::Text* t = rows[index].keysLabel.get()) t->SetText("PRESS A KEY");
    if (engine::Text* t = status.get()) t->SetText("ESCAPE KEEPS THE KEYS AS THEY ARE");
}

void KeyRebinder::Refresh() {
    const GameData* data = GameData::Current();
    if (!data) return;
    for (const Row& row : rows) {
        const std::vector<engine::KeyCode>* keys = data->keys.KeysOf(row.action);
        engine::Text* label = row.keysLabel.get();
        if (!keys || !label) continue;
        label->SetText(KeysText(*keys));
    }
}

void KeyRebinder::Update() {
    if (listening_ < 0) return;
    engine::InputSystem* input = engine::InputSystem::Current();
    GameData* data = GameData::Current();
    if (!input || !data) return;
    const engine::KeyCode key = input->TakeCapturedKey();
    if (key == engine::KeyCode::None) return;
    // The index was checked in Listen, so rows must not shrink during a wait.
    const Row& row = rows[static_cast<size_t>(listening_)];
    listening_ = -1;
    std::string message;
    if (key == engine::KeyCode::Escape) {
        message = "";
    } else if (std::string refusal; !data->keys.Bind(row.action, key, refusal)) {
        message = refusal;
    } else {
        data->keys.SaveUserKeys();
        ApplyDriveKeys();
        message = Upper(row.action) + ": " + KeyBindings::Label(key);
    }
    // Needed after a cancel or a refusal too, to replace the PRESS A KEY prompt.
    Refresh();
    if (engine::Text* t = status.get()) t->SetText(message);
}

}  // namespace game
