#include "app/GameApp.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <system_error>

#include "app/DemoScene.h"
#include "app/RunSummary.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace app {
namespace {

/// Until the game's scenes exist, the script drives nothing but quit and scene waits.
class CoreScriptTarget final : public ScriptTarget {
public:
    bool Click(const std::string&, std::string& why) override { return Unsupported(why); }
    bool PointerDown(const std::string&, std::string& why) override { return Unsupported(why); }
    bool PointerUp(const std::string&, std::string& why) override { return Unsupported(why); }
    void KeyDown(const std::string&) override {}
    void KeyUp(const std::string&) override {}
    void SetTilt(float, float, float) override {}
    bool Holds(const ScriptCondition& c) override {
        switch (c.kind) {
            case ScriptCondition::Kind::Scene:
                return engine::SceneManager::GetActiveScene().buildIndex() == c.scene;
            case ScriptCondition::Kind::Active:
                return engine::GameObject::Find(c.path) != nullptr;
            case ScriptCondition::Kind::Inactive:
                return engine::GameObject::Find(c.path) == nullptr;
        }
        return false;
    }
    void Quit() override { engine::Application::Quit(); }

private:
    static bool Unsupported(std::string& why) {
        why = "this build has no user interface to act on";
        return false;
    }
};

int RunHeadless(engine::Runtime& rt, const Options& options, ScriptPlayer* player) {
    // Without a limit a headless run stops after a minute of virtual time.
    const double fps = options.fps;
    long long maxFrames = 60LL * static_cast<long long>(std::ceil(fps));
    if (options.frames) maxFrames = *options.frames;
    if (options.seconds) maxFrames = static_cast<long long>(std::llround(*options.seconds * fps));
    const double dt = 1.0 / fps;
    for (long long frame = 0; frame < maxFrames; ++frame) {
        if (engine::Application::isQuitting()) break;
        if (player && !player->Step(rt.clock().unscaledTime + dt)) {
            std::fprintf(stderr, "lanesplit: %s\n", player->error().c_str());
            return 1;
        }
        rt.Tick(dt);
    }
    for (const std::string& line : RunSummary::Lines()) std::printf("%s\n", line.c_str());
    return 0;
}

}  // namespace

int GameApp::Run(const Options& options) {
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "lanesplit: cannot create the data dir %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }

    engine::Runtime rt({.seed = options.seed, .dataPath = options.dataDir, .headless = true});
    if (options.offline) engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);

    std::unique_ptr<ScriptPlayer> player;
    CoreScriptTarget target;
    if (!options.script.empty()) {
        auto loaded = Script::Load(options.script, nullptr);
        if (auto* error = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
            return 2;
        }
        player = std::make_unique<ScriptPlayer>(std::get<Script>(std::move(loaded)), target);
    }

    DemoScene::Register(0);
    rt.LoadSceneNow(options.scene.value_or(0));
    return RunHeadless(rt, options, player.get());
}

}  // namespace app
