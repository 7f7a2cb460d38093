/*
 * Serves application-wide requests from state kept in app_ of the current Runtime; the class
 * itself stores nothing. A link is checked first, then goes to the installed opener or, without
 * one, to a spawned xdg-open. Reachability comes from an override when one is set and otherwise
 * from a fresh look at the network interfaces. Pause and focus changes are passed to the active
 * components of the loaded scenes, one scene after another.
 */
#include "engine/core/Application.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"

extern char** environ;

namespace engine {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // std::tolower is undefined for negative values other than EOF, hence the cast for bytes
        // above 0x7f.
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

// True means that the program was started, not that a page was opened.
bool SpawnBrowser(const std::string& url) {
    // An argument list, never a shell: the link cannot become a command.
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    const int rc =
        posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ);
    if (rc != 0) return false;
    // Reap it in the background: xdg-open returns quickly once the browser is asked.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

// Inspects local interfaces and sends nothing: one that is up, running and not loopback is enough.
bool DetectNetwork() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool up = false;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list an interface with a null address.
        if (!a->ifa_addr) continue;
        if ((a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) &&
            !(a->ifa_flags & IFF_LOOPBACK)) {
            up = true;
            // Leaves the loop rather than the function, so that the list is still freed below.
            break;
        }
    }
    freeifaddrs(list);
    return up;
}

template <class F>
void ForEachActiveComponent(F&& f) {
    for (Scene* scene : World::LoadedScenes()) {
        // Collect first: a callback may create or destroy objects.
        std::vector<Ref<Component>> targets;
        // Components that become active during the callbacks below are not called in this scene's
        // pass.
        for (const auto& go : scene->objects()) {
            if (!go->activeInHierarchy()) continue;
            for (const auto& c : go->components()) {
                if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
            }
        }
        for (const Ref<Component>& r : targets) {
            // The reference is looked up again just before the call, since an earlier callback may
            // have destroyed the component.
            if (Component* c = r.get()) f(*c);
        }
    }
}

}  // namespace

// Sets a flag and returns, so the caller's code runs on after it.
void Application::Quit() {
    Runtime::Current().app_.quitting = true;
}
bool Application::isQuitting() {
    return Runtime::Current().app_.quitting;
}

bool Application::IsOpenableUrl(std::string_view url) {
    // Index of the first character after "://", where the host must begin.
    size_t rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() <= rest) return false;
    if (url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (char ch : url) {
        const auto u = static_cast<unsigned char>(ch);
        // Compared as unsigned, so bytes from 0x80 up (UTF-8 text) pass; as a signed char they
        // would be negative and refused.
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refused to open a link that is not http or https: " + std::string(url));
        return false;
    }
    const std::string u(url);
    auto& opener = Runtime::Current().app_.urlOpener;
    // The opener's own result is returned, and no browser is started even when it is false.
    if (opener) return opener(u);
    if (!SpawnBrowser(u)) {
        Log::Warning("Could not start a browser for " + u);
        return false;
    }
    return true;
}

// An empty function brings back the default of spawning a browser.
void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    Runtime::Current().app_.urlOpener = std::move(opener);
}

// Without an override the interfaces are scanned on every call, and the carrier network value is
// never returned.
NetworkReachability Application::internetReachability() {
    const auto& r = Runtime::Current().app_.reachability;
    if (r) return *r;
    return DetectNetwork() ? NetworkReachability::ReachableViaLocalAreaNetwork
                           : NetworkReachability::NotReachable;
}

void Application::SetReachabilityOverride(NetworkReachability reachability) {
    Runtime::Current().app_.reachability = reachability;
}

void Application::ClearReachabilityOverride() {
    Runtime::Current().app_.reachability.reset();
}

const std::filesystem::path& Application::persistentDataPath() {
    return Runtime::Current().app_.dataPath;
}

void Application::SetPersistentDataPath(std::filesystem::path path) {
    Runtime::Current().app_.dataPath = std::move(path);
}

void Application::SetScreenSleepTimeout(int seconds) {
    Runtime::Current().app_.screenSleepTimeout = seconds;
}
int Application::screenSleepTimeout() {
    return Runtime::Current().app_.screenSleepTimeout;
}
bool Application::isHeadless() {
    return Runtime::Current().app_.headless;
}
void Application::SetHeadless(bool headless) {
    Runtime::Current().app_.headless = headless;
}
int Application::targetFrameRate() {
    return Runtime::Current().app_.targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Runtime::Current().app_.targetFrameRate = fps;
}

void Application::SetDataCollectionEnabled(bool enabled) {
    Runtime::Current().app_.dataCollection = enabled;
}
bool Application::dataCollectionEnabled() {
    return Runtime::Current().app_.dataCollection;
}

void Application::NotifyPause(bool paused) {
    ForEachActiveComponent([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Application::NotifyFocus(bool focused) {
    ForEachActiveComponent([focused](Component& c) { c.OnApplicationFocus(focused); });
}

}  // namespace engine
