#include "app/GameApp.h"

#include <stdlib.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <system_error>

#include "app/CommandLine.h"
#include "app/GameScriptTarget.h"
#include "app/PicturesDir.h"
#include "app/RunSummary.h"
#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "engine/app/WindowedRun.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/StartupTiming.h"
#include "engine/core/Subsystem.h"
#include "engine/prefs/Prefs.h"
#include "game/Version.h"
#include "game/content/GameData.h"
#include "game/gameplay/Autopilot.h"
#include "game/gameplay/ReplayDriver.h"
#include "game/gameplay/ReplayPlayback.h"
#include "game/scenes/GameHost.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/RideReport.h"
#include "game/scenes/StartupScenes.h"
#include "game/state/DesktopSettings.h"
#include "game/state/PrefsDump.h"
#include "game/state/ReplayFile.h"
#include "sdk/notifications/NotificationService.h"

namespace app {
namespace {

// Prints how the ride stands every so often while a headless autopilot rides.
class ProgressReporter {
public:
    explicit ProgressReporter(bool enabled) : enabled_(enabled) {}
    void Frame(engine::Runtime& rt) {
        if (!enabled_ || rt.clock().time < next_) return;
        next_ += kEverySeconds;
        std::vector<std::string> lines;
        game::RideReport::Append(lines);
        if (lines.empty()) return;
        std::printf("[%4.0f s] %s\n", rt.clock().time, lines.front().c_str());
        std::fflush(stdout);
    }

private:
    static constexpr double kEverySeconds = 15.0;
    bool enabled_;
    double next_ = kEverySeconds;
};

// An autopilot ride ends with its run, unless a script still has actions to play
// (Next or RESTART on the results starts another run, which the autopilot rides too).
bool AutopilotDone(const game::Autopilot* autopilot, const ScriptPlayer* player) {
    return autopilot && autopilot->finished() && (!player || player->finished());
}

int RunHeadless(engine::Runtime& rt, const Options& options, ScriptPlayer* player,
                const game::Autopilot* autopilot, game::ReplayPlayback* playback,
                uint64_t startFrame) {
    // Without a limit a headless run stops after a minute of virtual time; an
    // autopilot ride stops when its run is settled, or after half an hour; a replay
    // when its frames have run.
    const double fps = options.fps;
    const long long limitSeconds = autopilot ? 30LL * 60LL : 60LL;
    long long maxFrames = limitSeconds * static_cast<long long>(std::ceil(fps));
    if (playback) maxFrames = static_cast<long long>(playback->replay().frameTimes.size());
    if (options.frames) maxFrames = *options.frames;
    if (options.seconds) maxFrames = static_cast<long long>(std::llround(*options.seconds * fps));
    const double dt = 1.0 / fps;
    ProgressReporter progress(autopilot != nullptr);
    for (long long frame = 0; frame < maxFrames; ++frame) {
        if (engine::Application::isQuitting()) break;
        if (AutopilotDone(autopilot, player)) break;
        if (player && !player->Step(rt.clock().unscaledTime + dt)) {
            std::fprintf(stderr, "lanesplit: %s\n", player->error().c_str());
            return 1;
        }
        if (playback) {
            if (playback->finished()) break;
            playback->BeforeTick();
        }
        rt.Tick(playback ? playback->FrameTime(dt) : dt);
        engine::StartupTiming::FirstFrame();
        progress.Frame(rt);
    }
    for (const std::string& line : RunSummary::Lines(startFrame))
        std::printf("%s\n", line.c_str());
    return 0;
}

// In a window the real-clock loop belongs to the front end, so the script (and
// the autopilot's end) are checked at the start of every frame instead.
class WindowedDriver final : public engine::Subsystem {
public:
    WindowedDriver(engine::Runtime& rt, ScriptPlayer* player, const game::Autopilot* autopilot)
        : rt_(rt), player_(player), autopilot_(autopilot) {
        rt_.AddSubsystem(*this);
    }
    ~WindowedDriver() override { rt_.RemoveSubsystem(*this); }
    WindowedDriver(const WindowedDriver&) = delete;
    WindowedDriver& operator=(const WindowedDriver&) = delete;

    void BeginFrame() override {
        if (player_ && !player_->failed() && !player_->Step(rt_.clock().unscaledTime)) {
            std::fprintf(stderr, "lanesplit: %s\n", player_->error().c_str());
            failed_ = true;
            engine::Application::Quit();
        }
        if (AutopilotDone(autopilot_, player_)) engine::Application::Quit();
    }
    bool failed() const { return failed_; }

private:
    engine::Runtime& rt_;
    ScriptPlayer* player_;
    const game::Autopilot* autopilot_;
    bool failed_ = false;
};

/// "0 Demo, 3 Gameplay": the registered scenes, for the message about one that is not.
std::string SceneList() {
    std::string list;
    for (const auto& [index, name] : engine::SceneManager::RegisteredScenes())
        list += (list.empty() ? "" : ", ") + std::to_string(index) + " " + name;
    return list;
}

// One line per scheduled reminder, its fire time in local time.
std::vector<std::string> ReminderLines(const sdk::NotificationService& service) {
    std::vector<std::string> lines;
    const auto& scheduled = service.scheduled();
    lines.push_back(scheduled.empty()
                        ? std::string("no reminders scheduled")
                        : std::to_string(scheduled.size()) +
                              (scheduled.size() == 1 ? " reminder" : " reminders") + " scheduled");
    for (const sdk::LocalNotification& n : scheduled) {
        const engine::CivilTime t = engine::LocalTime::ToLocal(n.fireTime);
        char when[40];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                      t.hour, t.minute, t.second);
        lines.push_back(std::to_string(n.id) + "  " + when + "  " + n.channel + "  " + n.title +
                        ": " + n.text);
    }
    return lines;
}

// A data dir of the replay's own, made for the launch and removed after it, so that
// playing a run back touches none of the player's progress.
class ReplayDataDir {
public:
    ReplayDataDir() = default;
    ReplayDataDir(const ReplayDataDir&) = delete;
    ReplayDataDir& operator=(const ReplayDataDir&) = delete;
    ~ReplayDataDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    bool Make() {
        std::error_code ec;
        std::string pattern =
            (std::filesystem::temp_directory_path(ec) / "lanesplit-replay-XXXXXX");
        if (ec || !mkdtemp(pattern.data())) return false;
        path_ = pattern;
        return true;
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path data() const { return path_ / "data"; }
    /// The viewer's desktop settings (how the game looks to them) beside no key
    /// bindings of theirs: the replay's own are laid over the game's.
    std::filesystem::path Config(const std::filesystem::path& viewers) const {
        std::error_code ignored;
        std::filesystem::create_directories(path_ / "config", ignored);
        std::filesystem::copy_file(viewers / "settings.json", path_ / "config" / "settings.json",
                                   ignored);
        return path_ / "config";
    }

private:
    std::filesystem::path path_;
};

// The keys the replay's run drove with; codes that name no key are left out.
void ApplyReplayBindings(const game::ReplayFile& replay, game::KeyBindings& keys) {
    for (const game::ReplayFile::Binding& b : replay.bindings) {
        std::vector<engine::KeyCode>* held = keys.KeysOf(b.action);
        if (!held) continue;
        held->clear();
        for (int32_t code : b.keys)
            if (code > 0 && code < static_cast<int32_t>(engine::KeyCode::Count))
                held->push_back(static_cast<engine::KeyCode>(code));
    }
    ++keys.revision;
}

// The command line's --pref values and a replay's stored settings alike: both are
// a key, a kind and the value of that kind.
template <class Assignment>
void ApplyPrefs(const std::vector<Assignment>& prefs) {
    using Kind = typename Assignment::Kind;
    for (const Assignment& p : prefs) {
        switch (p.kind) {
            case Kind::Int:
                engine::Prefs::SetInt(p.key, p.intValue);
                break;
            case Kind::Float:
                engine::Prefs::SetFloat(p.key, p.floatValue);
                break;
            case Kind::Text:
                engine::Prefs::SetString(p.key, p.textValue);
                break;
        }
    }
}

}  // namespace

int GameApp::Run(const Options& options) {
    // A replay is read and checked first: one this version cannot play is refused
    // before anything else happens.
    std::optional<game::ReplayFile> replay;
    ReplayDataDir replayData;
    if (!options.replay.empty()) {
        auto read = game::ReplayFile::Read(options.replay);
        if (auto* error = std::get_if<std::string>(&read)) {
            std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
            return 2;
        }
        replay = std::get<game::ReplayFile>(std::move(read));
        if (replay->version != game::kVersion) {
            std::fprintf(stderr,
                         "lanesplit: %s: a replay of Lanesplit %s, which this version (%s) cannot "
                         "play\n",
                         options.replay.string().c_str(), replay->version.c_str(), game::kVersion);
            return 2;
        }
        if (!replayData.Make()) {
            std::fprintf(stderr, "lanesplit: cannot make a data dir for the replay: %s\n",
                         std::strerror(errno));
            return 1;
        }
    }
    const bool replaying = replay.has_value();

    // The script is checked, and the game's files are read, before anything is written.
    std::unique_ptr<ScriptPlayer> player;
    GameScriptTarget target;
    if (!options.script.empty()) {
        auto loaded = Script::Load(options.script, &GameScriptTarget::KnownKey);
        if (auto* error = std::get_if<std::string>(&loaded)) {
            std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
            return 2;
        }
        player = std::make_unique<ScriptPlayer>(std::get<Script>(std::move(loaded)), target);
    }

    // Without --headless the game opens a window; a machine without a display rides
    // the autopilot headless instead. Printing the store needs neither: its output is
    // the JSON alone, and it never touches the display.
    const bool wantsWindow = !options.headless && !options.dumpPrefs && !options.listReminders;
    const bool windowed = wantsWindow && engine::DisplayAvailable();
    const bool autopilotRide = !replaying && (options.autopilot || (wantsWindow && !windowed));
    if (wantsWindow && !windowed) {
        std::printf(replaying ? "No display here: playing the replay headless instead.\n"
                              : "No display here: riding a headless autopilot run instead.\n");
        std::fflush(stdout);
    }

    // The game's data, and in a window its font, are found before anything is written.
    auto found = game::GameData::DefaultAssetsDir();
    if (auto* error = std::get_if<std::string>(&found)) {
        std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
        return 2;
    }
    const std::filesystem::path assets = std::get<std::filesystem::path>(found);
    const std::filesystem::path fontDir =
        options.fontDir.empty() ? assets / "fonts" : options.fontDir;
    if (windowed) {
        if (std::string problem = engine::FontProblem(fontDir); !problem.empty()) {
            std::fprintf(stderr,
                         "lanesplit: no usable font for the game's text: %s (--font-dir DIR names "
                         "a folder with DejaVuSans.ttf)\n",
                         problem.c_str());
            return 2;
        }
    }

    // --now is a local time: the zone (TZ) decides which instant it is.
    std::optional<engine::Instant> now;
    if (options.now) now = engine::LocalTime::FromLocal(*options.now);
    auto made = game::GameHost::Create(
        {.seed = options.seed,
         .dataDir = replaying ? replayData.data() : options.dataDir,
         .configDir = replaying ? replayData.Config(options.configDir) : options.configDir,
         .assetsDir = assets,
         .headless = !windowed,
         // A replay's run had the developer's keys if it had them.
         .devKeys = replaying ? replay->devKeys : options.devKeys,
         .lockDataDir = true,
         // Printing the store alone only reads it, beside a running game too.
         .readOnlyPrefs = options.dumpPrefs && options.prefs.empty(),
         .fpsOverlay = options.fpsOverlay,
         .now = now,
         .storeJournal = options.storeJournal,
         .adsFill = options.adsFill,
         .adsLatency = options.adsLatency,
         .consentRegion = options.consentRegion,
         // No one is there to close an advert during an autopilot ride.
         .adsAutoClose = options.adsAutoClose || autopilotRide});
    if (auto* error = std::get_if<std::string>(&made)) {
        std::fprintf(stderr, "lanesplit: %s\n", error->c_str());
        return 2;
    }
    std::unique_ptr<game::GameHost> host =
        std::get<std::unique_ptr<game::GameHost>>(std::move(made));
    if (options.offline)
        engine::Application::SetReachabilityOverride(engine::NetworkReachability::NotReachable);
    // A launch starts in the start scene; an autopilot ride, which rides the stored
    // level, starts in the gameplay scene unless told otherwise.
    const int scene =
        replaying ? game::GameplayScene::kBuildIndex
                  : options.scene.value_or(autopilotRide ? game::GameplayScene::kBuildIndex
                                                         : game::StartupScenes::kStartScene);
    if (!options.dumpPrefs && !options.listReminders &&
        !engine::SceneManager::IsRegistered(scene)) {
        std::fprintf(stderr, "lanesplit: --scene %d: no such scene (the scenes are %s)\n", scene,
                     SceneList().c_str());
        return 2;
    }
    // A replay starts from the stored settings and the keys its run started with.
    if (replaying) {
        ApplyPrefs(replay->prefs);
        ApplyReplayBindings(*replay, host->data().keys);
        host->settings().showGhost = replay->ghostShown;
    }
    ApplyPrefs(options.prefs);
    if (options.dumpPrefs) {
        // Printed to a full disk or a closed pipe, the dump has failed: say so.
        const std::string json = game::PrefsDump::Json() + "\n";
        if (std::fwrite(json.data(), 1, json.size(), stdout) != json.size() ||
            std::fflush(stdout) != 0) {
            std::fprintf(stderr, "lanesplit: cannot print the preferences: %s\n",
                         std::strerror(errno));
            return 1;
        }
        return 0;
    }
    if (options.listReminders) {
        for (const std::string& line : ReminderLines(host->notifications()))
            std::printf("%s\n", line.c_str());
        return 0;
    }

    RunSummary::ClearSources();
    RunSummary::AddSource(&game::RideReport::Append);
    std::unique_ptr<game::ReplayPlayback> playback;
    if (replaying) {
        playback = std::make_unique<game::ReplayPlayback>(std::move(*replay), windowed);
        playback->Prepare();
    }
    host->Start(scene);
    // The summary counts the frames of the run, not the launch's own first one.
    const uint64_t startFrame = host->runtime().clock().frameCount;
    const game::Autopilot* autopilot = nullptr;
    // The run's driver is made where the autopilot always was, so that a replay's
    // driver updates where the autopilot did.
    if (autopilotRide || replaying) {
        engine::GameObject& rider = engine::GameObject::Create(
            {.name = replaying ? "Replay" : "Autopilot", .tag = RunSummary::kDriverTag});
        engine::SceneManager::DontDestroyOnLoad(rider);
        if (replaying) {
            rider.AddComponent<game::ReplayDriver>();
        } else {
            game::Autopilot& pilot = rider.AddComponent<game::Autopilot>();
            pilot.skill = options.skill;
            autopilot = &pilot;
        }
    }
    int code = 0;
    if (windowed) {
        WindowedDriver driver(host->runtime(), player.get(), autopilot);
        // The window opens as the player left it, unless the command line says otherwise.
        game::DesktopSettings& desktop = host->settings();
        engine::WindowedOptions window;
        window.width = options.sizeGiven ? options.width : desktop.windowWidth;
        window.height = options.sizeGiven ? options.height : desktop.windowHeight;
        if (!options.sizeGiven) {
            window.x = desktop.windowX;
            window.y = desktop.windowY;
        }
        window.fullscreen = options.fullscreen || desktop.fullscreen;
        window.vsync = desktop.vsync;
        engine::Screen::SetRenderScale(desktop.resolutionScale);
        window.screenshotDir = PicturesDir::Screenshots();
        engine::WindowState last;
        // A replay's window is not the player's: it is neither opened nor kept as theirs.
        if (!playback) window.finalState = &last;
        if (playback) {
            // The run's pointers land where they landed: the window has its screen's
            // size, in a window.
            if (!playback->replay().screens.empty()) {
                window.width = playback->replay().screens.front().width;
                window.height = playback->replay().screens.front().height;
            }
            window.fullscreen = false;
            window.frameTime = [p = playback.get()](double real) { return p->FrameTime(real); };
        }
        if (options.frames) window.frames = *options.frames;
        window.seconds = options.seconds;
        // A run of a set length is not held for the focus: under a display without a
        // window manager another window can take it for good.
        window.pauseOnFocusLoss = !options.frames && !options.seconds;
        window.screenshot = options.screenshot;
        window.fontDirectory = fontDir;
        window.icon = assets / "icons" / "lanesplit.png";
        window.cacheDirectory = CommandLine::DefaultCacheDir();
        window.version = game::kVersion;
        code = engine::RunWindowed(host->runtime(), window);
        if (driver.failed()) code = 1;
        if (last.width > 0 && last.height > 0) {
            desktop.windowWidth = last.width;
            desktop.windowHeight = last.height;
            desktop.windowX = last.x;
            desktop.windowY = last.y;
            desktop.fullscreen = last.fullscreen;
            desktop.vsync = last.vsync;
            desktop.Save();
        }
        for (const std::string& line : RunSummary::Lines(startFrame))
            std::printf("%s\n", line.c_str());
    } else {
        code = RunHeadless(host->runtime(), options, player.get(), autopilot, playback.get(),
                           startFrame);
    }
    RunSummary::ClearSources();
    // The playback leaves the runtime before the host takes it down.
    playback.reset();
    return code;
}

}  // namespace app
