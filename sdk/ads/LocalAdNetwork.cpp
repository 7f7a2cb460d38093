/*
 * Acts as an advert network inside the game: it answers loads after a configured delay, with an
 * advert or an error, and shows its creatives on one full-screen card and a layer of banners.
 * Results and advert events are handed to After rather than called in place. BeginFrame drives it:
 * it plays the card on and runs the calls that are due. One full-screen advert at most is up at a
 * time, and showing_ describes it until Leave or AdDestroyed clears it.
 */
#include "sdk/ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "sdk/ads/HouseAdCard.h"
#include "sdk/ads/HouseBannerLayer.h"

namespace sdk {
namespace {

bool Offline() {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

bool Rewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

/// Calls `event` of the advert while it lives and has not been destroyed.
template <class... Args>
void Fire(const std::weak_ptr<FullScreenAd>& weak,
          std::function<void(Args...)> FullScreenAd::*event, std::type_identity_t<Args>... args) {
    // Holding a shared pointer keeps the advert alive while its handler runs, even if that handler
    // lets go of the last other one.
    std::shared_ptr<FullScreenAd> ad = weak.lock();
    if (!ad || ad->destroyed()) return;
    if (const auto& handler = (*ad).*event) handler(args...);
}

const HouseCreative& Fallback() {
    static const HouseCreative kCreative{.kind = HouseCreative::Kind::Mode,
                                         .badge = "LANESPLIT",
                                         .headline = "RIDE THE TRAFFIC",
                                         .tagline = "Split the lanes, beat the clock.",
                                         .action = "PLAY",
                                         .icon = "L"};
    return kCreative;
}

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdNetworkConfig config)
    : config_(std::move(config)), random_(config_.seed) {}

LocalAdNetwork::~LocalAdNetwork() = default;

// The close button goes through Leave, as CloseShowing and autoClose do; the action button only
// reports a click and leaves the card up.
HouseAdCard& LocalAdNetwork::Card() {
    if (!card_) {
        card_ = std::make_unique<HouseAdCard>(
            config_.look, [this] { Leave(); },
            [this] {
                if (showing_.raw) Fire(showing_.ad, &FullScreenAd::onClicked);
            });
    }
    return *card_;
}

HouseBannerLayer& LocalAdNetwork::Banners() {
    if (!banners_) banners_ = std::make_unique<HouseBannerLayer>(config_.look);
    return *banners_;
}

const HouseCreative& LocalAdNetwork::NextCreative() {
    if (config_.creatives.empty()) return Fallback();
    // Creatives are served in turn, with one counter for full-screen adverts and banners alike:
    // three of them come as 0, 1, 2, 0.
    const HouseCreative& c = config_.creatives[nextCreative_ % config_.creatives.size()];
    ++nextCreative_;
    return c;
}

bool LocalAdNetwork::Fills() {
    if (config_.fillRate >= 1.0f) return true;
    if (config_.fillRate <= 0.0f) return false;
    // For a 32-bit draw the shift leaves 24 bits, which a float holds exactly, and dividing by 2
    // to the 24th gives a value from 0 to just under 1. The fixed answers above use up no draw.
    return static_cast<float>(random_.Next() >> 8) / 16777216.0f < config_.fillRate;
}

void LocalAdNetwork::BeginFrame() {
    if (banners_) banners_->FitScreen();
    // Unscaled time keeps the advert playing while the game's own time is slowed or stopped.
    if (card_ && card_->open() && card_->Advance(engine::Time::unscaledDeltaTime())) {
        // Must be set before Leave, which moves showing_ into the closing call.
        showing_.earned = Rewarded(showing_.raw ? showing_.raw->format() : AdFormat::Interstitial);
        if (config_.autoClose) Leave();
    }
    calls_.RunDue();
}

// --- start-up ---------------------------------------------------------------

void LocalAdNetwork::Initialize(InitCallback done) {
    if (init_ == Init::Done) {
        After(0.0, [this, done = std::move(done)] { done(status_); });
        return;
    }
    initCallbacks_.push_back(std::move(done));
    // A call made while start-up runs only joins the list; the one pending start answers them all.
    if (init_ == Init::Running) return;
    init_ = Init::Running;
    After(config_.initSeconds, [this] {
        status_.adapters.clear();
        const bool offline = Offline();
        // The loop works on copies, so the configured ready flags survive a start made offline.
        for (InitializationStatus::Adapter a : config_.adapters) {
            a.ready = a.ready && !offline;
            a.description = a.ready ? "Ready." : (offline ? "No network." : "Not set up.");
            status_.adapters.push_back(std::move(a));
        }
        // Done is set and the list moved out before the callbacks run, so one that calls
        // Initialize again takes the first branch and cannot change the vector being walked.
        init_ = Init::Done;
        std::vector<InitCallback> callbacks = std::move(initCallbacks_);
        initCallbacks_.clear();
        for (const InitCallback& cb : callbacks)
            cb(status_);
    });
}

// --- full-screen adverts -------------------------------------------------------

const char* LocalAdNetwork::RefusalOf(AdFormat format, const std::string& adUnitId) const {
    if (format == AdFormat::Banner) return "Banners are made with CreateBanner, not loaded.";
    if (adUnitId.empty()) return "The ad-unit identifier is empty.";
    // An identifier is refused here only when it is the test one of a different format; the
    // format's own test identifier and other texts pass.
    for (AdFormat other : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded,
                           AdFormat::RewardedInterstitial, AdFormat::AppOpen}) {
        if (other != format && adUnitId == TestAdUnitId(other))
            return "The test ad-unit identifier belongs to another format.";
    }
    return nullptr;
}

// The callback gets either an advert and a null error, or a null advert and an error that lives
// only as long as the call. Refused requests still count in loadsStarted_ and replace
// lastRequest_.
void LocalAdNetwork::Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                          LoadCallback done, AdOrientation /*orientation*/) {
    ++loadsStarted_;
    lastRequest_ = request;
    if (const char* refusal = RefusalOf(format, adUnitId)) {
        After(0.0, [done = std::move(done), refusal] {
            const AdError error{AdError::Code::InvalidRequest, refusal};
            done(nullptr, &error);
        });
        return;
    }
    // A timeout is known from the start: a latency of 12 with a timeout of 10 answers with the
    // error after 10.
    if (config_.loadLatency > config_.loadTimeout) {
        After(config_.loadTimeout, [done = std::move(done)] {
            const AdError error{AdError::Code::Timeout, "The advert took too long to load."};
            done(nullptr, &error);
        });
        return;
    }
    After(config_.loadLatency, [this, format, adUnitId, done = std::move(done)] {
        // The network is tested when the answer is due, so a connection lost during the wait fails
        // the load.
        if (Offline()) {
            const AdError error{AdError::Code::NetworkError, "The internet cannot be reached."};
            done(nullptr, &error);
            return;
        }
        if (!Fills()) {
            const AdError error{AdError::Code::NoFill, "No advert to show for this request."};
            done(nullptr, &error);
            return;
        }
        std::string response = std::string("house ") + AdFormatName(format) + " advert for " +
                               adUnitId + " (local network)";
        done(MakeAd(format, adUnitId, std::move(response)), nullptr);
    });
}

// Leaves the network out; Show tests that itself and may still fail offline.
bool LocalAdNetwork::CanShow(const FullScreenAd& ad) const {
    const bool used = std::find(usedAds_.begin(), usedAds_.end(), ad.id()) != usedAds_.end();
    return !used && !(card_ && card_->open());
}

void LocalAdNetwork::Show(FullScreenAd& ad, FullScreenAd::RewardCallback onReward) {
    std::weak_ptr<FullScreenAd> weak = FindAd(ad.id());
    auto fail = [this, weak](const char* why) {
        After(0.0, [weak, why] {
            Fire(weak, &FullScreenAd::onFailedToOpen, AdError{AdError::Code::NotReady, why});
        });
    };
    if (std::find(usedAds_.begin(), usedAds_.end(), ad.id()) != usedAds_.end()) {
        fail("This advert has already been shown.");
        return;
    }
    // The id is spent before the tests below, so an attempt refused by one of them uses the advert
    // up too.
    usedAds_.push_back(ad.id());
    if (Offline()) {
        fail("The network went away before the advert could start.");
        return;
    }
    if (card_ && card_->open()) {
        fail("Another advert is on the screen.");
        return;
    }
    showing_ = {weak, &ad, std::move(onReward), false};
    // The play times and impression values are indexed by the format's enum value, so their order
    // must follow the enum.
    const float seconds = config_.playSeconds[static_cast<size_t>(ad.format())];
    Card().Open(NextCreative(), ad.format(), seconds);
    const AdValue value{config_.impressionMicros[static_cast<size_t>(ad.format())],
                        config_.currency};
    // Each Fire checks the advert again, so a handler that destroys it stops the events after it.
    After(0.0, [weak, value] {
        Fire(weak, &FullScreenAd::onOpened);
        Fire(weak, &FullScreenAd::onImpression);
        Fire(weak, &FullScreenAd::onPaid, value);
    });
}

void LocalAdNetwork::Leave() {
    if (!card_ || !card_->open()) return;
    card_->Close();
    // Emptied before the closing handlers run, so one of them may show the next advert without its
    // data being cleared here.
    Showing left = std::move(showing_);
    showing_ = {};
    After(0.0, [left = std::move(left)] {
        std::shared_ptr<FullScreenAd> ad = left.ad.lock();
        if (!ad || ad->destroyed()) return;
        // The reward comes before onClosed, and only if the advert played to its end; closing a
        // rewarded one early gives onClosed alone.
        if (left.earned && left.onReward) left.onReward(AdReward{"ride", 1.0});
        Fire(left.ad, &FullScreenAd::onClosed);
    });
}

const FullScreenAd* LocalAdNetwork::showing() const {
    return card_ && card_->open() ? showing_.raw : nullptr;
}

bool LocalAdNetwork::showingFinished() const {
    return card_ && card_->finished();
}

void LocalAdNetwork::CloseShowing() {
    Leave();
}

void LocalAdNetwork::AdDestroyed(FullScreenAd& ad) {
    // A destroyed advert leaves the screen at once and says nothing more.
    if (showing_.raw == &ad && card_) {
        // Closing the card directly skips the reward and onClosed that Leave would send.
        card_->Close();
        showing_ = {};
    }
}

// --- banners -------------------------------------------------------------------

BannerSize LocalAdNetwork::AnchoredAdaptiveSize() const {
    // A square screen counts as landscape, as in HouseBannerLayer::FitScreen. With the look's
    // defaults, 1920 by 1080 gives 640 by 40 and 1080 by 1920 gives 360 by 60.
    const bool landscape = engine::Screen::width() >= engine::Screen::height();
    return {HouseBannerLayer::ScreenWidthDp(config_.look),
            landscape ? config_.look.adaptiveHeightLandscape : config_.look.adaptiveHeightPortrait,
            true};
}

void LocalAdNetwork::BannerCreated(BannerView& banner) {
    Banners().Add(banner.id(), banner.size(), banner.position());
}

void LocalAdNetwork::LoadBanner(BannerView& banner, const AdRequest& request) {
    ++loadsStarted_;
    lastRequest_ = request;
    const uint32_t id = banner.id();
    const double latency = std::min(config_.loadLatency, config_.loadTimeout);
    // Only the id is captured: the view may be destroyed during the wait, and is then passed over
    // without an event.
    After(latency, [this, id] {
        std::shared_ptr<BannerView> view = FindBanner(id);
        if (!view || view->destroyed()) return;
        AdError error{AdError::Code::NoFill, "No advert to show for this request."};
        if (config_.loadLatency > config_.loadTimeout) {
            error = {AdError::Code::Timeout, "The advert took too long to load."};
        } else if (Offline()) {
            error = {AdError::Code::NetworkError, "The internet cannot be reached."};
        } else if (Fills()) {
            // The view is marked and the strip filled before onLoaded, so the handler finds both
            // up to date.
            MarkLoaded(*view);
            Banners().Fill(id, NextCreative());
            if (view->onLoaded) view->onLoaded();
            return;
        }
        if (view->onLoadFailed) view->onLoadFailed(error);
    });
}

void LocalAdNetwork::BannerChanged(BannerView& banner) {
    Banners().SetVisible(banner.id(), banner.visible());
    Banners().SetPosition(banner.id(), banner.position());
    Banners().SetScale(banner.id(), banner.scale());
}

void LocalAdNetwork::BannerDestroyed(BannerView& banner) {
    // Uses the member rather than Banners(), so removing a banner does not create the layer.
    if (banners_) banners_->Remove(banner.id());
}

engine::UIRect LocalAdNetwork::BannerScreenRect(const BannerView& banner) const {
    return banners_ ? banners_->ScreenRect(banner.id()) : engine::UIRect{};
}

bool LocalAdNetwork::BannerShown(const BannerView& banner) const {
    return banners_ && banners_->Shown(banner.id());
}

}  // namespace sdk
