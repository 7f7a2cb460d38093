// BannerView: one banner on the screen, made by the network for an ad-unit
// identifier, a size and a position. It shows nothing until a load has filled
// it; it is visible unless hidden. The game loads, shows, hides, moves and
// destroys it and listens to "loaded" and "failed to load" (main thread, never
// from inside the call that caused them). The game may also shrink it (a scale
// of at most 1, kept at its anchored corner) to fit the room its layout leaves.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/ads/AdError.h"
#include "sdk/ads/AdRequest.h"
#include "sdk/ads/BannerPosition.h"
#include "sdk/ads/BannerSize.h"

namespace sdk {

class AdNetwork;

class BannerView {
public:
    BannerView(AdNetwork& network, uint32_t id, std::string adUnitId, BannerSize size,
               BannerPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    uint32_t id() const { return id_; }
    const std::string& adUnitId() const { return adUnitId_; }
    BannerSize size() const { return size_; }
    BannerPosition position() const { return position_; }
    bool visible() const { return visible_; }
    bool loaded() const { return loaded_; }
    bool destroyed() const { return destroyed_; }
    float scale() const { return scale_; }

    void Load(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(BannerPosition position);
    /// Draws the banner at `scale` of its size (clamped to (0, 1]), so that it fits
    /// beside the game's own controls; 1 is its full size.
    void SetScale(float scale);
    void Destroy();

    std::function<void()> onLoaded;
    std::function<void(const AdError&)> onLoadFailed;

private:
    friend class AdNetwork;

    AdNetwork* network_;
    uint32_t id_;
    std::string adUnitId_;
    BannerSize size_;
    BannerPosition position_;
    bool visible_ = true;
    bool loaded_ = false;
    bool destroyed_ = false;
    float scale_ = 1.0f;
};

}  // namespace sdk
