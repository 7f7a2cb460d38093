// GameHost: makes the engine for one launch of the game. It loads the game's
// data (stopping before anything is written when a file is malformed),
// registers the clips (synthesised in the background unless headless), opens the preference store
// in the data dir, makes the runtime and every engine system (input, UI, tweens, audio with the
// null backend when headless, physics, the vehicle package, the wall clock, the reminder service),
// defines the layers and the collision matrix, builds the templates and registers the scenes. The
// app and the game-scene tests use it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/core/LocalTime.h"

namespace engine {
class AudioClipLibrary;
class AudioSystem;
class DataDirLock;
class InputSystem;
class MeshLibrary;
class PhysicsWorld;
class PreferenceStore;
class QualitySettings;
class Runtime;
class TweenSystem;
class UISystem;
class WallClock;
}  // namespace engine

namespace sdk {
class LocalAdNetwork;
class LocalConsentService;
class BackgroundWriter;
class LocalAnalytics;
class NotificationService;
class VehiclePhysics;
}  // namespace sdk

namespace game {

class DesktopSettings;
class ClipSynthesis;
class GameData;
class ScenePrefabs;

struct GameHostConfig {
    uint64_t seed = 0;
    std::filesystem::path dataDir;
    /// Where the player's settings.json and keys.json are; empty: none are read or
    /// written (the game's defaults).
    std::filesystem::path configDir;
    /// Empty: GameData::DefaultAssetsDir().
    std::filesystem::path assetsDir;
    bool headless = true;
    /// The developer's keys (`--dev-keys`): C completes the level being ridden.
    bool devKeys = false;
    /// Hold the data dir for the launch (engine::DataDirLock): Create fails while
    /// another process holds it. The game's own launches ask for it.
    bool lockDataDir = false;
    /// Only read the preference store: no lock is taken and nothing is written
    /// (printing the store beside a running game).
    bool readOnlyPrefs = false;
    /// A clip library that already holds the game's clips (tests share one); null
    /// makes and fills the host's own.
    engine::AudioClipLibrary* clips = nullptr;
    /// Start with the frame-time overlay shown (F3 toggles it either way).
    bool fpsOverlay = false;
    /// Where the wall clock starts (`--now`); empty: the machine's time at launch.
    std::optional<engine::Instant> now;
    /// A file to append the preference store's journal of writes to
    /// (`--store-journal`, see PreferenceStore::JournalTo); empty: none.
    std::filesystem::path storeJournal;
    /// Overrides of the advert network's and consent service's settings (the command line's).
    std::optional<float> adsFill;
    std::optional<float> adsLatency;
    std::optional<std::string> consentRegion;  // "eea" or "other"
    bool adsAutoClose = false;
};

class GameHost {
public:
    /// The host, or what is wrong with the game's files.
    static std::variant<std::unique_ptr<GameHost>, std::string> Create(
        const GameHostConfig& config);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    /// Starts the launch: the persistent objects (the analytics logger waits for its
    /// dependency check) and the frame-time overlay, their first frame, then scene
    /// `buildIndex`.
    void Start(int buildIndex);

    engine::Runtime& runtime() { return *runtime_; }
    GameData& data() { return *data_; }
    engine::PreferenceStore& prefs() { return *prefs_; }
    engine::InputSystem& input() { return *input_; }
    engine::UISystem& ui() { return *ui_; }
    sdk::VehiclePhysics& vehicle() { return *vehicle_; }
    sdk::LocalAdNetwork& ads() { return *ads_; }
    sdk::LocalConsentService& consent() { return *consent_; }
    sdk::BackgroundWriter& writer() { return *writer_; }
    sdk::LocalAnalytics& analytics() { return *analytics_; }
    engine::WallClock& wallClock() { return *wallClock_; }
    DesktopSettings& settings() { return *settings_; }
    sdk::NotificationService& notifications() { return *notifications_; }
    /// The assets folder the game's data was read from.
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    /// Builds the game's clips into `library` from the assets; the error text when that fails.
    static std::string LoadClips(const std::filesystem::path& assetsDir,
                                 engine::AudioClipLibrary& library);

private:
    GameHost() = default;
    /// The advert network and consent service from the settings and the overrides.
    std::string MakeAdServices(const GameHostConfig& config);

    bool fpsOverlay_ = false;

    std::filesystem::path assetsDir_;
    // Declared in the order they are made; the runtime's systems go before it.
    std::unique_ptr<GameData> data_;
    std::unique_ptr<DesktopSettings> settings_;
    std::unique_ptr<engine::AudioClipLibrary> ownClips_;
    std::unique_ptr<ClipSynthesis> synthesis_;  // makes ownClips_' samples
    std::unique_ptr<engine::MeshLibrary> meshes_;
    std::unique_ptr<engine::QualitySettings> quality_;
    std::unique_ptr<ScenePrefabs> prefabs_;
    // Released after the store has closed.
    std::unique_ptr<engine::DataDirLock> lock_;
    std::unique_ptr<engine::PreferenceStore> prefs_;
    // Made after the runtime but kept past it, so that what the scenes report as
    // they are taken down is still written; the writer goes last, writing all.
    std::unique_ptr<sdk::BackgroundWriter> writer_;
    std::unique_ptr<sdk::LocalAnalytics> analytics_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::WallClock> wallClock_;
    std::unique_ptr<sdk::NotificationService> notifications_;
    std::unique_ptr<engine::InputSystem> input_;
    std::unique_ptr<engine::UISystem> ui_;
    std::unique_ptr<engine::TweenSystem> tween_;
    std::unique_ptr<engine::AudioSystem> audio_;
    std::unique_ptr<engine::PhysicsWorld> physics_;
    std::unique_ptr<sdk::VehiclePhysics> vehicle_;
    std::unique_ptr<sdk::LocalAdNetwork> ads_;
    std::unique_ptr<sdk::LocalConsentService> consent_;
};

}  // namespace game
