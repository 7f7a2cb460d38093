/*
 * Shows one creative at a time over the whole screen, on a canvas that is built at the first Open
 * and after that only hidden and shown. Open resets the clock and writes the creative's texts and
 * colours into the elements Build left behind; Advance then moves the clock on until it passes the
 * given seconds. The buttons only call the two handlers passed to the constructor, so the card
 * stays up until Close is called.
 */
#include "sdk/ads/HouseAdCard.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/HouseUi.h"

namespace sdk {
namespace {

// Above every canvas of the game and of the banners: the advert covers them all.
constexpr int kSortingOrder = 1000;

// Multiplies channel by channel, so a white base gives the accent itself: a base red of 0.5 under
// an accent red of 0.9 gives 0.45.
engine::Color Tinted(engine::Color base, const engine::Color& accent) {
    return {base.r * accent.r, base.g * accent.g, base.b * accent.b, base.a * accent.a};
}

}  // namespace

// The look is kept by reference and read again at every layout, so it must outlive the card.
HouseAdCard::HouseAdCard(const HouseAdLook& look, std::function<void()> onClose,
                         std::function<void()> onAction)
    : look_(look), onClose_(std::move(onClose)), onAction_(std::move(onAction)) {}

HouseAdCard::~HouseAdCard() {
    if (root_) engine::World::Destroy(*root_);
}

bool HouseAdCard::open() const {
    return open_ && root_;
}

void HouseAdCard::Build() {
    const HouseAdLook& l = look_;
    // Elements recorded here are moved again by Relayout; the others keep the place they get in
    // Build. The name must be the element's key in the look.
    auto track = [this](engine::Component& c, const char* place) {
        placed_.emplace_back(c.gameObject(), place);
    };
    engine::Canvas& canvas = HouseUi::KeptCanvas("AdCard", l.referenceResolution, kSortingOrder);
    engine::Transform& root = canvas.transform();
    root_ = canvas.gameObject();
    // The backdrop catches every pointer, so nothing of the game is touched under the advert.
    HouseUi::Image("Backdrop", root, l.Place("Backdrop"));
    engine::Image& card = HouseUi::Image("Card", root, l.Place("Card"), "rounded");
    card.SetRaycastTarget(false);
    card_ = card;
    track(card, "Card");
    engine::Transform& c = card.transform();
    badge_ = HouseUi::Text("Badge", c, l.Place("Badge"), "");
    headline_ = HouseUi::Text("Headline", c, l.Place("Headline"), "");
    tagline_ = HouseUi::Text("Tagline", c, l.Place("Tagline"), "");
    track(*badge_, "Badge");
    track(*headline_, "Headline");
    track(*tagline_, "Tagline");

    engine::Image& art = HouseUi::Image("Art", c, l.Place("Art"), "rounded");
    art.SetRaycastTarget(false);
    art_ = art;
    track(art, "Art");
    // A bike drawn in the game's own shapes: wheels with hubs, body, seat, fairing, bar.
    struct Part {
        const char* name;
        const char* parent;
        const char* sprite;
        bool accent;
    };
    static constexpr Part kBike[] = {
        {"WheelBack", nullptr, "disc", false},   {"WheelFront", nullptr, "disc", false},
        {"HubBack", "WheelBack", "disc", false}, {"HubFront", "WheelFront", "disc", false},
        {"Frame", nullptr, "rounded", true},     {"Seat", nullptr, "rounded", false},
        {"Fairing", nullptr, "rounded", true},   {"Bar", nullptr, "rounded", false},
    };
    // A wheel must stand before its hub in the table, since Find looks for the parent among the
    // objects already made under the art.
    for (const Part& part : kBike) {
        engine::Transform* parent = &art.transform();
        if (part.parent) parent = art.transform().Find(part.parent);
        engine::Image& image = HouseUi::Image(part.name, *parent, l.Place(part.name), part.sprite);
        image.SetRaycastTarget(false);
        // Only the six parts directly under the art are listed: the two hubs are children of the
        // wheels and are hidden with them.
        if (!part.parent) bikeParts_.emplace_back(image);
        if (part.accent) accentParts_.emplace_back(image);
    }
    engine::Image& icon = HouseUi::Image("ModeIcon", art.transform(), l.Place("ModeIcon"), "disc");
    modeIcon_ = icon;
    modeLetter_ = HouseUi::Text("Letter", icon.transform(), l.Place("ModeLetter"), "");
    icon.SetRaycastTarget(false);

    engine::Button& action = HouseUi::Button("Action", c, l.Place("Action"), "");
    action.onClick.Add([this] {
        if (onAction_) onAction_();
    });
    action_ = action.gameObject().GetComponent<engine::Image>();
    track(action, "Action");
    // HouseUi::Button names its text child "Label"; another name there would break this lookup.
    actionLabel_ = action.transform().Find("Label")->gameObject().GetComponent<engine::Text>();

    HouseUi::Text("Sponsor", root, l.Place("Sponsor"), "Ad \xC2\xB7 Lanesplit");
    timerCaption_ = HouseUi::Text("TimerCaption", root, l.Place("TimerCaption"), "");
    timerValue_ = HouseUi::Text("TimerValue", root, l.Place("TimerValue"), "");
    engine::Image& bar = HouseUi::Image("Progress", root, l.Place("Progress"), "rounded");
    bar.SetRaycastTarget(false);
    track(bar, "Progress");
    engine::Image& fill = HouseUi::Image("Fill", bar.transform(), l.Place("ProgressFill"));
    fill.SetType(engine::ImageType::Filled);
    fill.SetFillMethod(engine::FillMethod::Horizontal);
    fill.SetRaycastTarget(false);
    fill_ = fill;

    engine::Button& close = HouseUi::Button("Close", root, l.Place("Close"), "\xC3\x97", "disc");
    close.onClick.Add([this] {
        if (onClose_) onClose_();
    });
    canvas.gameObject().AddComponent<engine::FocusPanel>().SetDefaultSelected({&close});
}

void HouseAdCard::Open(const HouseCreative& creative, AdFormat format, float seconds) {
    if (!root_) Build();
    // Build uses the ordinary places, so the ones that suit the screen are applied at each Open,
    // before the card is shown.
    portrait_ = HouseUi::Portrait();
    HouseUi::Relayout(placed_, look_, portrait_);
    open_ = true;
    rewarded_ = format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
    seconds_ = seconds;
    elapsed_ = 0.0f;
    // No countdown value is negative, so -1 makes the Advance below write the timer text whatever
    // the last advert ended on.
    shownSeconds_ = -1;

    const bool bike = creative.kind == HouseCreative::Kind::Bike;
    badge_->SetText(creative.badge);
    badge_->SetColor(creative.accent);
    headline_->SetText(creative.headline);
    tagline_->SetText(creative.tagline);
    art_->SetColor(Tinted(look_.Place("Art").color, creative.accent));
    for (const engine::Ref<engine::Image>& part : bikeParts_)
        if (part) part->gameObject().SetActive(bike);
    for (const engine::Ref<engine::Image>& part : accentParts_)
        if (part) part->SetColor(creative.accent);
    modeIcon_->gameObject().SetActive(!bike);
    modeIcon_->SetColor(creative.accent);
    modeLetter_->SetText(creative.icon);
    action_->SetColor(creative.accent);
    actionLabel_->SetText(creative.action);
    timerCaption_->SetText(rewarded_ ? "REWARD IN" : "AD ENDS IN");
    fill_->SetColor(creative.accent);
    fill_->SetFillAmount(0.0f);
    root_->SetActive(true);
    // A step of zero writes the first number without using up playing time.
    Advance(0.0f);
}

bool HouseAdCard::Advance(float dt) {
    if (!open()) return false;
    // The screen may turn while the advert plays.
    if (const bool portrait = HouseUi::Portrait(); portrait != portrait_) {
        portrait_ = portrait;
        HouseUi::Relayout(placed_, look_, portrait_);
    }
    const bool wasFinished = finished();
    elapsed_ += dt;
    const float left = seconds_ - elapsed_;
    // Rounded up, so the number reaches 0 only at the end: 4.2 seconds left shows 5, and 0.3 shows
    // 1.
    const int shown = left > 0.0f ? static_cast<int>(std::ceil(left)) : 0;
    if (shown != shownSeconds_) {
        shownSeconds_ = shown;
        if (shown > 0) {
            timerValue_->SetNumber(shown, "F0");
        } else {
            timerCaption_->SetText(rewarded_ ? "REWARD EARNED" : "THANKS FOR WATCHING");
            timerValue_->SetText("");
        }
    }
    // A step may overshoot the end, so the bar is capped at 1; a length of zero shows it full
    // instead of dividing by zero.
    fill_->SetFillAmount(seconds_ > 0.0f ? std::fmin(elapsed_ / seconds_, 1.0f) : 1.0f);
    // True only for the step that crosses the end: with 5 seconds, going from 4.99 to 5.01 gives
    // true, and the next call finds wasFinished set and gives false.
    return !wasFinished && finished();
}

void HouseAdCard::Close() {
    open_ = false;
    if (root_) root_->SetActive(false);
}

}  // namespace sdk
