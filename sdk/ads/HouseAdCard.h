// HouseAdCard: the full-screen card the local advert network shows for an
// interstitial, rewarded, rewarded-interstitial or app-open advert — one of
// the game's bikes or modes, a countdown of the seconds left, a bar that fills
// as it plays and a close button ("AdCard/Close") that works at any time.
// Built the first time it is shown and kept across scene loads; showing it
// again only rewrites its texts, so a playing advert allocates nothing.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "sdk/ads/AdFormat.h"
#include "sdk/ads/HouseAdLook.h"
#include "sdk/ads/HouseCreative.h"
#include "sdk/ads/HouseUi.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace sdk {

class HouseAdCard {
public:
    /// The close button's object path, for scripts.
    static constexpr const char* kClosePath = "AdCard/Close";

    HouseAdCard(const HouseAdLook& look, std::function<void()> onClose,
                std::function<void()> onAction);
    ~HouseAdCard();
    HouseAdCard(const HouseAdCard&) = delete;
    HouseAdCard& operator=(const HouseAdCard&) = delete;

    /// Shows `creative` as an advert of `format` that plays for `seconds`.
    void Open(const HouseCreative& creative, AdFormat format, float seconds);
    /// Plays on by `dt` seconds; true in the call that reaches the end.
    bool Advance(float dt);
    void Close();
    bool open() const;
    bool finished() const { return open_ && elapsed_ >= seconds_; }

private:
    void Build();

    const HouseAdLook& look_;
    std::function<void()> onClose_;
    std::function<void()> onAction_;
    engine::Ref<engine::GameObject> root_;
    engine::Ref<engine::Image> card_, art_, modeIcon_, action_, fill_;
    // The bike's parts shown for a bike, and those drawn in its colour.
    std::vector<engine::Ref<engine::Image>> bikeParts_, accentParts_;
    engine::Ref<engine::Text> badge_, headline_, tagline_, modeLetter_, actionLabel_, timerCaption_,
        timerValue_;
    HouseUi::Placed placed_;
    bool open_ = false;
    bool portrait_ = false;
    bool rewarded_ = false;
    float seconds_ = 0.0f;
    float elapsed_ = 0.0f;
    int shownSeconds_ = -1;
};

}  // namespace sdk
