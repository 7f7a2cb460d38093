/*
 * Records what the game asks for and answers when the test says so. Loads stay in the list after
 * their answer and are merely marked, so a test can still inspect them, whereas start-up callbacks
 * and banner loads are taken out when answered. The advert events go to the advert of the latest
 * Show call.
 */
#include "sdk/ads/FakeAdNetwork.h"

#include <utility>

namespace sdk {

void FakeAdNetwork::Initialize(InitCallback done) {
    ++initCalls;
    initCallbacks_.push_back(std::move(done));
}

void FakeAdNetwork::CompleteInit(const InitializationStatus& status) {
    // Taken out first, so a callback that calls Initialize again adds to the emptied list and
    // waits for the next CompleteInit.
    std::vector<InitCallback> callbacks = std::move(initCallbacks_);
    initCallbacks_.clear();
    for (const InitCallback& cb : callbacks)
        cb(status);
}

void FakeAdNetwork::Load(AdFormat format, const std::string& adUnitId, const AdRequest& request,
                         LoadCallback done, AdOrientation /*orientation*/) {
    loads.push_back({format, adUnitId, request, std::move(done), false});
}

// A null format matches any load. The pointer refers into loads, so it holds only until another
// load is recorded.
FakeAdNetwork::LoadCall* FakeAdNetwork::Oldest(const AdFormat* format) {
    for (LoadCall& call : loads)
        if (!call.answered && (!format || call.format == *format)) return &call;
    return nullptr;
}

int FakeAdNetwork::pendingLoads() const {
    int n = 0;
    for (const LoadCall& call : loads)
        n += call.answered ? 0 : 1;
    return n;
}

std::shared_ptr<FullScreenAd> FakeAdNetwork::Answer(LoadCall* call) {
    if (!call) return nullptr;
    call->answered = true;
    auto ad = MakeAd(call->format, call->adUnitId, "fake response");
    // Copied out because the handler may call Load, which can reallocate loads and destroy the
    // stored function while it runs. The load is marked answered beforehand, so a nested Fill
    // moves on to the next one.
    LoadCallback done = call->done;
    done(ad, nullptr);
    return ad;
}

std::shared_ptr<FullScreenAd> FakeAdNetwork::Fill() {
    return Answer(Oldest(nullptr));
}

std::shared_ptr<FullScreenAd> FakeAdNetwork::Fill(AdFormat format) {
    return Answer(Oldest(&format));
}

bool FakeAdNetwork::Fail(const AdError& error) {
    LoadCall* call = Oldest(nullptr);
    if (!call) return false;
    call->answered = true;
    LoadCallback done = call->done;
    done(nullptr, &error);
    return true;
}

bool FakeAdNetwork::CanShow(const FullScreenAd& /*ad*/) const {
    return canShow;
}

void FakeAdNetwork::Show(FullScreenAd& ad, FullScreenAd::RewardCallback onReward) {
    // FindAd turns the reference into a shared pointer that the record can keep weakly, so
    // recording a show does not prolong the advert's life.
    shows.push_back({FindAd(ad.id()), std::move(onReward)});
}

// Looks at the last show alone: once that advert is released or destroyed the result is null, and
// the event methods do nothing, even if an earlier advert is still alive.
std::shared_ptr<FullScreenAd> FakeAdNetwork::Live() const {
    if (shows.empty()) return nullptr;
    std::shared_ptr<FullScreenAd> ad = shows.back().ad.lock();
    return ad && !ad->destroyed() ? ad : nullptr;
}

void FakeAdNetwork::Open() {
    if (auto ad = Live()) {
        if (ad->onOpened) ad->onOpened();
        if (ad->onImpression) ad->onImpression();
        // 1000 micro-units are 0.001 USD.
        if (ad->onPaid) ad->onPaid(AdValue{1000, "USD"});
    }
}

void FakeAdNetwork::EarnReward() {
    if (Live() && shows.back().onReward) shows.back().onReward(AdReward{"fake", 1.0});
}

void FakeAdNetwork::Close() {
    if (auto ad = Live(); ad && ad->onClosed) ad->onClosed();
}

void FakeAdNetwork::FailToOpen(const AdError& error) {
    if (auto ad = Live(); ad && ad->onFailedToOpen) ad->onFailedToOpen(error);
}

void FakeAdNetwork::BannerCreated(BannerView& banner) {
    banners.push_back(FindBanner(banner.id()));
}

void FakeAdNetwork::LoadBanner(BannerView& banner, const AdRequest& /*request*/) {
    bannerLoads.push_back(banner.id());
}

void FakeAdNetwork::FillBanners() {
    // Taking the ids first means a load requested from a handler waits for the next fill or
    // failure. A banner that asked twice is listed twice and gets two answers.
    std::vector<uint32_t> ids = std::move(bannerLoads);
    bannerLoads.clear();
    for (uint32_t id : ids) {
        if (auto view = FindBanner(id); view && !view->destroyed()) {
            MarkLoaded(*view);
            if (view->onLoaded) view->onLoaded();
        }
    }
}

void FakeAdNetwork::FailBanners(const AdError& error) {
    std::vector<uint32_t> ids = std::move(bannerLoads);
    bannerLoads.clear();
    for (uint32_t id : ids) {
        if (auto view = FindBanner(id); view && !view->destroyed() && view->onLoadFailed)
            view->onLoadFailed(error);
    }
}

}  // namespace sdk
