// GDPRConsent: asks the consent service, once, when it first becomes active,
// whether the user must consent to personalised adverts; when a form is
// available it loads it and shows it while consent is required, again after
// each dismissal for as long as it stays required. Every error ends the flow
// with an error line. Independent of the advert facade, which starts the
// network on its own schedule. The debug settings go out only when the
// settings ask for them.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "sdk/consent/ConsentRequest.h"

namespace sdk {
class ConsentForm;
}

namespace game {

class GDPRConsent : public engine::Behaviour {
public:
    std::shared_ptr<sdk::ConsentForm> _consentForm;
    /// Sent with the refresh; the start-up area fills it from the settings.
    sdk::ConsentRequest request;

    void Start() override;

private:
    void LoadForm();
};

}  // namespace game
