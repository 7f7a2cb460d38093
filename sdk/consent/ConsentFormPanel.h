// ConsentFormPanel: the local consent service's form on the screen — what the
// game's adverts do with the user's data, and CONSENT, DO NOT CONSENT and a
// close button that leaves without an answer. Kept across scene loads, over
// everything else; its buttons' paths ("ConsentForm/Consent",
// "ConsentForm/DoNotConsent", "ConsentForm/Close") are for scripts.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "sdk/ads/HouseAdLook.h"
#include "sdk/ads/HouseUi.h"

namespace engine {
class GameObject;
}

namespace sdk {

class ConsentFormPanel {
public:
    enum class Answer { Consent, DoNotConsent, None };

    ConsentFormPanel(const HouseAdLook& look, std::function<void(Answer)> onAnswer);
    ~ConsentFormPanel();
    ConsentFormPanel(const ConsentFormPanel&) = delete;
    ConsentFormPanel& operator=(const ConsentFormPanel&) = delete;

    void Open();
    void Close();
    bool open() const;
    /// Lays the form out again when the screen has turned.
    void Refit();

private:
    void Build();

    const HouseAdLook& look_;
    std::function<void(Answer)> onAnswer_;
    engine::Ref<engine::GameObject> root_;
    HouseUi::Placed placed_;
    bool portrait_ = false;
};

}  // namespace sdk
