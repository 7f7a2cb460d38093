#include "app/GameScriptTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace app {
namespace {

engine::UISystem* Ui(std::string& why) {
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui) why = "the game has no user interface running";
    return ui;
}

}  // namespace

bool GameScriptTarget::KnownKey(std::string_view name) {
    return engine::KeyCodeFromName(name).has_value();
}

bool GameScriptTarget::Click(const std::string& path, std::string& why) {
    engine::UISystem* ui = Ui(why);
    return ui && ui->ClickPath(path, &why);
}

bool GameScriptTarget::PointerDown(const std::string& path, std::string& why) {
    engine::UISystem* ui = Ui(why);
    return ui && ui->PointerDownOn(path, &why);
}

bool GameScriptTarget::PointerUp(const std::string& path, std::string& why) {
    engine::UISystem* ui = Ui(why);
    return ui && ui->PointerUpOn(path, &why);
}

void GameScriptTarget::KeyDown(const std::string& key) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (auto code = engine::KeyCodeFromName(key); code && input) input->KeyDown(*code);
}

void GameScriptTarget::KeyUp(const std::string& key) {
    engine::InputSystem* input = engine::InputSystem::Current();
    if (auto code = engine::KeyCodeFromName(key); code && input) input->KeyUp(*code);
}

void GameScriptTarget::SetTilt(float x, float y, float z) {
    if (engine::InputSystem* input = engine::InputSystem::Current())
        input->SetAcceleration({x, y, z});
}

bool GameScriptTarget::Holds(const ScriptCondition& c) {
    switch (c.kind) {
        case ScriptCondition::Kind::Scene:
            return engine::SceneManager::GetActiveScene().buildIndex() == c.scene;
        case ScriptCondition::Kind::Active:
            return engine::GameObject::Find(c.path) != nullptr;
        case ScriptCondition::Kind::Inactive:
            return engine::GameObject::Find(c.path) == nullptr;
        case ScriptCondition::Kind::Text: {
            const engine::GameObject* go = engine::GameObject::Find(c.path);
            const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
            if (!text) return false;
            std::string reads = text->text();
            std::replace(reads.begin(), reads.end(), '\n', ' ');
            return reads == c.text;
        }
    }
    return false;
}

void GameScriptTarget::AdvanceClock(double seconds) {
    if (engine::WallClock* clock = engine::WallClock::Current())
        clock->Advance(engine::Ticks(static_cast<int64_t>(std::llround(seconds * 1e7))));
}

void GameScriptTarget::Quit() {
    engine::Application::Quit();
}

}  // namespace app
