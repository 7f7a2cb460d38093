/*
 * Carries out script actions on the running game by passing them to whichever UI system, input
 * system, wall clock and advert network are current at the time of the call. No pointer is kept
 * between calls. Click, pointer and advert actions report failure through `why`, while key, tilt
 * and clock actions do nothing when their system is absent. Holds is the polling side and only
 * reads the game's state.
 */
#include "app/GameScriptTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/gameplay/RunRecorder.h"
#include "sdk/ads/LocalAdNetwork.h"

namespace app {
namespace {

engine::UISystem* Ui(std::string& why) {
    engine::UISystem* ui = engine::UISystem::Current();
    if (!ui) why = "the game has no user interface running";
    return ui;
}

/// The game's local advert network, which the ads options and actions set.
sdk::LocalAdNetwork* AdvertNetwork(std::string& why) {
    // The cast gives null both when no network is current and when the current one is of another
    // type, so one message covers both cases.
    auto* network = dynamic_cast<sdk::LocalAdNetwork*>(sdk::AdNetwork::Current());
    if (!network) why = "there is no advert network";
    return network;
}

}  // namespace

bool GameScriptTarget::KnownKey(std::string_view name) {
    return engine::KeyCodeFromName(name).has_value();
}

bool GameScriptTarget::Click(const std::string& path, std::string& why) {
    engine::UISystem* ui = Ui(why);
    // A click the UI system refuses returns here with its reason in `why`, so it is not recorded
    // for replay.
    if (!ui || !ui->ClickPath(path, &why)) return false;
    // The run's recording keeps it: its replay clicks there too.
    game::RunRecorder::NoteClick(path, /*inUpdate=*/false);
    return true;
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
    // An unknown name is dropped silently here; Script::Parse turns such names away earlier when
    // it is given a validator.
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
            // This is the exact opposite of Active, so a path that Find cannot resolve satisfies
            // the wait too.
            return engine::GameObject::Find(c.path) == nullptr;
        case ScriptCondition::Kind::Text: {
            const engine::GameObject* go = engine::GameObject::Find(c.path);
            const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
            if (!text) return false;
            std::string reads = text->text();
            // A script condition is written on one line, so a label reading "GAME\nOVER" is
            // matched by the words GAME OVER.
            std::replace(reads.begin(), reads.end(), '\n', ' ');
            return reads == c.text;
        }
        case ScriptCondition::Kind::TimeScale:
            // A decimal such as 0.3 need not be identical in the script and the engine, so 0.30005
            // still counts as 0.3.
            return std::fabs(engine::Time::timeScale() - c.timeScale) < 1e-4;
    }
    return false;
}

void GameScriptTarget::AdvanceClock(double seconds) {
    // A tick is a ten-millionth of a second: 1.5 seconds gives 15000000. Rounding keeps a product
    // just under a whole tick from losing one.
    if (engine::WallClock* clock = engine::WallClock::Current())
        clock->Advance(engine::Ticks(static_cast<int64_t>(std::llround(seconds * 1e7))));
}

void GameScriptTarget::SetOnline(bool online) {
    if (online) {
        // Going online removes the override rather than forcing a reachable state.
        engine::Application::ClearReachabilityOverride();
    } else {
        engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    }
}

bool GameScriptTarget::SetAdvertFill(double fill, std::string& why) {
    sdk::LocalAdNetwork* network = AdvertNetwork(why);
    // Changes the network's own config in place. The 0 to 1 range is checked in Script::Parse, not
    // here.
    if (network) network->config().fillRate = static_cast<float>(fill);
    return network != nullptr;
}

bool GameScriptTarget::SetAdvertLatency(double seconds, std::string& why) {
    sdk::LocalAdNetwork* network = AdvertNetwork(why);
    if (network) network->config().loadLatency = static_cast<float>(seconds);
    return network != nullptr;
}

void GameScriptTarget::Quit() {
    engine::Application::Quit();
}

}  // namespace app
