#include "sdk/consent/ConsentFormPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "sdk/ads/HouseUi.h"

namespace sdk {
namespace {

// Over the game, the banners and any advert.
constexpr int kSortingOrder = 1100;

}  // namespace

ConsentFormPanel::ConsentFormPanel(const HouseAdLook& look, std::function<void(Answer)> onAnswer)
    : look_(look), onAnswer_(std::move(onAnswer)) {}

ConsentFormPanel::~ConsentFormPanel() {
    if (root_) engine::World::Destroy(*root_);
}

bool ConsentFormPanel::open() const {
    return root_ && root_->activeSelf();
}

void ConsentFormPanel::Build() {
    const HouseAdLook& l = look_;
    engine::Canvas& canvas =
        HouseUi::KeptCanvas("ConsentForm", l.referenceResolution, kSortingOrder);
    root_ = canvas.gameObject();
    engine::Transform& root = canvas.transform();
    HouseUi::Image("Backdrop", root, l.Place("Form.Backdrop"));
    engine::Image& card = HouseUi::Image("Card", root, l.Place("Form.Card"), "rounded");
    card.SetRaycastTarget(false);
    placed_.emplace_back(card.gameObject(), "Form.Card");
    engine::Transform& c = card.transform();
    HouseUi::Text("Title", c, l.Place("Form.Title"), "YOUR DATA, YOUR CHOICE");
    HouseUi::Text("Line1", c, l.Place("Form.Line1"),
                  "Lanesplit shows adverts to stay free to play.");
    HouseUi::Text("Line2", c, l.Place("Form.Line2"),
                  "With your consent they may be picked for you from what you play.");
    HouseUi::Text("Line3", c, l.Place("Form.Line3"),
                  "You can ride either way; the adverts only differ.");
    auto answer = [this](Answer a) {
        return [this, a] {
            if (onAnswer_) onAnswer_(a);
        };
    };
    // Both answers are laid out the same: neither is the easier one to pick.
    engine::Button& consent = HouseUi::Button("Consent", root, l.Place("Form.Consent"), "CONSENT");
    consent.onClick.Add(answer(Answer::Consent));
    engine::Button& refuse =
        HouseUi::Button("DoNotConsent", root, l.Place("Form.DoNotConsent"), "DO NOT CONSENT");
    refuse.onClick.Add(answer(Answer::DoNotConsent));
    engine::Button& close =
        HouseUi::Button("Close", root, l.Place("Form.Close"), "\xC3\x97", "disc");
    close.onClick.Add(answer(Answer::None));
    for (auto [button, place] :
         {std::pair{&consent, "Form.Consent"}, std::pair{&refuse, "Form.DoNotConsent"},
          std::pair{&close, "Form.Close"}})
        placed_.emplace_back(button->gameObject(), place);
    canvas.gameObject().AddComponent<engine::FocusPanel>().SetDefaultSelected({&consent});
}

void ConsentFormPanel::Open() {
    if (!root_) Build();
    portrait_ = HouseUi::Portrait();
    HouseUi::Relayout(placed_, look_, portrait_);
    root_->SetActive(true);
}

void ConsentFormPanel::Refit() {
    if (!open()) return;
    if (const bool portrait = HouseUi::Portrait(); portrait != portrait_) {
        portrait_ = portrait;
        HouseUi::Relayout(placed_, look_, portrait_);
    }
}

void ConsentFormPanel::Close() {
    if (root_) root_->SetActive(false);
}

}  // namespace sdk
