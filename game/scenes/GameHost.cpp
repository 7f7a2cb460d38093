/*
 * Builds the data, engine systems and local services of one launch, then starts it. Create reads
 * and checks the asset and player files first, then prepares the data dir, its lock and the
 * preference store, then makes the runtime and the systems, and registers the scenes last. A step
 * that fails returns its error text in place of the host. Start is for a host that Create
 * returned: it relies on the members set there, and it is what loads the first scene.
 */
#include "game/scenes/GameHost.h"

#include <system_error>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/QualitySettings.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UISystem.h"
#include "game/analytics/AnalyticsConsent.h"
#include "game/analytics/VtAnalytics.h"
#include "game/content/GameData.h"
#include "game/gameplay/VX_CalculateAngleScript.h"
#include "game/menus/KeyRebinder.h"
#include "game/scenes/FpsOverlay.h"
#include "game/scenes/GameplayScene.h"
#include "game/scenes/MainMenuScene.h"
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/ScenePrefabs.h"
#include "game/scenes/StartupScenes.h"
#include "game/sound/SoundBank.h"
#include "game/state/DesktopSettings.h"
#include "game/state/PlayerPrefsSetter.h"
#include "sdk/ads/LocalAdNetwork.h"
#include "sdk/analytics/BackgroundWriter.h"
#include "sdk/analytics/LocalAnalytics.h"
#include "sdk/consent/LocalConsentService.h"
#include "sdk/notifications/NotificationService.h"
#include "sdk/vehicle/BikeTuning.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {

std::string GameHost::LoadClips(const std::filesystem::path& assetsDir,
                                engine::AudioClipLibrary& library) {
    // Uses Load where Create uses Register with its separate synthesis step. An empty string means
    // success.
    auto made = SoundBank::Load(assetsDir / "audio" / "clips.json", library);
    if (auto* error = std::get_if<std::string>(&made)) return *error;
    return {};
}

std::variant<std::unique_ptr<GameHost>, std::string> GameHost::Create(
    const GameHostConfig& config) {
    std::filesystem::path assets = config.assetsDir;
    if (assets.empty()) {
        auto found = GameData::DefaultAssetsDir();
        if (auto* error = std::get_if<std::string>(&found)) return *error;
        assets = std::get<std::filesystem::path>(std::move(found));
    } else if (!std::filesystem::is_directory(assets)) {
        return "no assets folder at " + assets.string();
    }
    // The constructor is private, so make_unique cannot be used here. From this point an early
    // return destroys the partly built host, which releases whatever it holds so far, the data dir
    // lock included.
    std::unique_ptr<GameHost> host(new GameHost());
    host->assetsDir_ = assets;

    // Every file is read and checked before anything is written to the data dir.
    auto loaded = GameData::Load(assets);
    if (auto* error = std::get_if<std::string>(&loaded)) return *error;
    host->data_ = std::get<std::unique_ptr<GameData>>(std::move(loaded));
    host->data_->keys.devKeys = config.devKeys;

    // The player's own settings and keys, over the game's defaults; a file of theirs that
    // is malformed stops the launch too, naming it, so a hand edit is never lost.
    host->settings_ = std::make_unique<DesktopSettings>();
    DesktopSettings& desktop = *host->settings_;
    // The game's values go in before Load so that they serve as the defaults under the player's
    // file. The layout keeps a vertical field of view and the player's setting a horizontal one,
    // hence the conversion.
    desktop.tiltCamera = host->data_->settings.tiltCamera;
    desktop.fieldOfView =
        DesktopSettings::HorizontalFromVertical(host->data_->gameplay.cameraFieldOfView);
    // The keys are read only when the settings loaded, so the error text belongs to the first file
    // that failed.
    if (std::string error; !desktop.Load(config.configDir, error) ||
                           !host->data_->keys.LoadUserKeys(config.configDir, error))
        return error;
    // Copied back so that code reading the game's settings sees the player's choice.
    host->data_->settings.tiltCamera = desktop.tiltCamera;

    // With a library passed in, ownClips_ and synthesis_ stay null and nothing is registered here;
    // that library must already hold the clips resolved below.
    engine::AudioClipLibrary* clips = config.clips;
    if (!clips) {
        host->ownClips_ = std::make_unique<engine::AudioClipLibrary>();
        clips = host->ownClips_.get();
        // The clips are registered with their lengths at once and their samples made in
        // the background, so the first frame does not wait for the sound; a headless
        // launch plays nothing and never makes them.
        auto made = SoundBank::Register(assets / "audio" / "clips.json", *clips);
        if (auto* error = std::get_if<std::string>(&made)) return *error;
        host->synthesis_ = std::get<std::unique_ptr<ClipSynthesis>>(std::move(made));
        if (!config.headless) host->synthesis_->Start(ClipSynthesis::BackgroundWorkers());
    }
    // Clip names are resolved only after registration, since they are looked up in the library.
    // The file name passed along is for the error text.
    if (std::string error = host->data_->settings.ResolveClips(*clips, "settings.json");
        !error.empty())
        return error;
    if (std::string error = host->data_->highway.ResolveClips(*clips, "traffic.json");
        !error.empty())
        return error;
    if (std::string error = host->data_->ride.ResolveClips(*clips, "scenes/ride.json");
        !error.empty())
        return error;

    // The tuning is not needed until the vehicle package is made, but loading it here lets a bad
    // file stop the launch before the data dir is created.
    std::string tuningError;
    std::optional<sdk::BikeTuning> tuning =
        sdk::BikeTuning::Load(assets / "vehicle" / "bike_physics.json", tuningError);
    if (!tuning) return tuningError;

    if (!config.readOnlyPrefs) {
        // The error_code overload reports a failure as text instead of throwing; a folder that
        // already exists is not an error.
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
        if (ec)
            return "cannot create the data dir " + config.dataDir.string() + ": " + ec.message();
    }
    // The lock comes after the folder has been created and before the store opens in it, so a
    // second launch is turned away before it touches the preferences.
    if (config.lockDataDir && !config.readOnlyPrefs) {
        host->lock_ = std::make_unique<engine::DataDirLock>();
        std::string detail;
        switch (host->lock_->Acquire(config.dataDir, detail)) {
            case engine::DataDirLock::Result::Held:
                break;
            case engine::DataDirLock::Result::InUse:
                return "the data dir " + config.dataDir.string() + " is in use by " + detail +
                       " (another Lanesplit); close it first or give another --data-dir";
            case engine::DataDirLock::Result::Unavailable:
                // Nothing can be written there either; the store says what that means.
                engine::Log::Info("The data dir cannot be locked (" + detail + ")");
                break;
        }
    }

    host->meshes_ = std::make_unique<engine::MeshLibrary>();
    // The graphics buttons switch between its levels; the renderer reads the one in use.
    host->quality_ = std::make_unique<engine::QualitySettings>();
    engine::QualitySettings::SetQualityLevel(desktop.graphicsLevel);
    engine::QualitySettings::SetSmoothEdges(desktop.smoothEdges);
    host->prefabs_ = std::make_unique<ScenePrefabs>(*host->data_);
    host->prefs_ = std::make_unique<engine::PreferenceStore>(
        config.dataDir, engine::PreferenceStore::Sync::Full,
        config.readOnlyPrefs ? engine::PreferenceStore::Access::ReadOnly
                             : engine::PreferenceStore::Access::ReadWrite);
    // The journal is attached before the runtime and the scenes exist, so their writes to the
    // store come after it. Without a path, JournalTo is not called.
    if (std::string problem;
        !config.storeJournal.empty() && !host->prefs_->JournalTo(config.storeJournal, problem))
        return "cannot write the store journal " + problem;
    host->runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeConfig{
        .seed = config.seed, .dataPath = config.dataDir, .headless = config.headless});
    // The analytics is given the writer by reference, so the writer is made first and, by member
    // order, destroyed after it.
    host->writer_ = std::make_unique<sdk::BackgroundWriter>();
    host->analytics_ = std::make_unique<sdk::LocalAnalytics>(*host->writer_, config.dataDir);
    // The function itself is handed over, not its present answer, so consent given later in the
    // launch can still be seen.
    host->analytics_->SetConsentSource(&AnalyticsConsent::Given);
    host->fpsOverlay_ = config.fpsOverlay;
    // Dates and countdowns run on with the frames headless, with real time in a window.
    host->wallClock_ = std::make_unique<engine::WallClock>(
        config.now.value_or(engine::WallClock::SystemNow()),
        config.headless ? engine::WallClock::Pace::Virtual : engine::WallClock::Pace::Real);
    host->notifications_ = std::make_unique<sdk::NotificationService>(
        config.dataDir, host->data_->rewards.reminders.grantWhenAsked);
    host->input_ = std::make_unique<engine::InputSystem>();
    host->ui_ = std::make_unique<engine::UISystem>();
    host->tween_ = std::make_unique<engine::TweenSystem>();
    host->audio_ = std::make_unique<engine::AudioSystem>();
    host->physics_ = std::make_unique<engine::PhysicsWorld>();
    host->vehicle_ = std::make_unique<sdk::VehiclePhysics>(*tuning);
    host->vehicle_->SetAngleFunction(&VX_CalculateAngleScript::CalculateAngle);
    if (std::string error = host->MakeAdServices(config); !error.empty()) return error;
    KeyRebinder::ApplyDriveKeys();

    // Layers are defined before the ignored pairs, because NameToLayer needs the names to turn
    // each pair into layer numbers.
    for (const auto& [number, name] : host->data_->layers.layers)
        engine::Layers::Define(number, name);
    for (const auto& [a, b] : host->data_->layers.ignoredPairs) {
        engine::Physics::IgnoreLayerCollision(engine::Layers::NameToLayer(a),
                                              engine::Layers::NameToLayer(b));
    }

    StartupScenes::Register(*host->data_);
    MainMenuScene::Register(*host->data_, *host->prefabs_);
    GameplayScene::Register(*host->data_, *host->prefabs_);
    return host;
}

std::string GameHost::MakeAdServices(const GameHostConfig& config) {
    const AdsSettings& ads = data_->ads;
    sdk::LocalAdNetworkConfig network = ads.NetworkConfig(data_->playerCars);
    // The test is whether an override was given, not its value: a fill rate of 0 still replaces
    // the one from the settings. The auto-close flag below is not optional and is set every time.
    if (config.adsFill) network.fillRate = *config.adsFill;
    if (config.adsLatency) network.loadLatency = *config.adsLatency;
    network.autoClose = config.adsAutoClose;
    ads_ = std::make_unique<sdk::LocalAdNetwork>(std::move(network));

    // Works on a copy, so the region override and the state file path do not change the loaded
    // settings.
    sdk::LocalConsentConfig consent = ads.consent;
    if (config.consentRegion && !AdsSettings::RegionNamed(*config.consentRegion, consent.region))
        return "the consent region '" + *config.consentRegion + "' is not eea or other";
    consent.stateFile = config.dataDir / "consent.txt";
    consent_ = std::make_unique<sdk::LocalConsentService>(std::move(consent));
    return {};
}

// Defined here, where the member types are complete, as the header only declares them. Members go
// in reverse order of declaration: the services and systems, then the runtime, the analytics and
// its writer, the store, the lock, and the game data near the end.
GameHost::~GameHost() = default;

void GameHost::Start(int buildIndex) {
    // The launch's persistent objects come first, whichever scene it starts in; their
    // first frame (the start of the launch) runs before any scene, as the start
    // scene's would.
    PersistentObjects::Create(*data_);
    // The analytics logger's dependency check is answered before the first frame, so
    // every launch starts alike.
    writer_->Flush();
    // Made before the tick so that it shares the first frame with the persistent objects. The flag
    // was kept by Create, since Start does not get the config.
    FpsOverlay::Create(*data_, fpsOverlay_);
    runtime_->Tick(0.0);
    runtime_->LoadSceneNow(buildIndex);
}

}  // namespace game
