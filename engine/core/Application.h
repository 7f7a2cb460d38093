// Application: the services of the platform the game runs on — quitting,
// opening links, internet reachability, the data path, screen sleep — and the
// application pause and focus notifications.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

class Application {
public:
    static void Quit();
    static bool isQuitting();

    /// Opens an http or https link in the user's browser (a spawned program with an
    /// argument list, never a shell). Anything else is refused and logged. Returns
    /// whether the link was handed on.
    static bool OpenURL(std::string_view url);
    /// Replaces how links are opened (tests and headless runs record them instead).
    static void SetUrlOpener(std::function<bool(const std::string&)> opener);
    /// True for a well-formed http:// or https:// link without spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);

    static NetworkReachability internetReachability();
    /// Forces the reachability (tests, `--offline`); clearing returns to detection.
    static void SetReachabilityOverride(NetworkReachability reachability);
    static void ClearReachabilityOverride();

    /// The data directory: preference store, event log, analytics, reminders.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);

    /// The screen-sleep timeout that keeps the screen on while the game runs.
    static constexpr int kNeverSleep = -1;
    static void SetScreenSleepTimeout(int seconds);
    static int screenSleepTimeout();
    static bool isHeadless();
    static void SetHeadless(bool headless);
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    /// The engine's own data collection (usage figures), off until the player has
    /// given consent; the analytics helper reads it.
    static void SetDataCollectionEnabled(bool enabled);
    static bool dataCollectionEnabled();

    /// Tells every active component that the application was paused or resumed
    /// (OnApplicationPause) or gained or lost focus (OnApplicationFocus).
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
};

}  // namespace engine
