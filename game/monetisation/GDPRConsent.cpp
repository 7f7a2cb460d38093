/*
 * Runs the consent flow as a chain of callbacks: Start refreshes the service, an answer without an
 * error leads to LoadForm if a form is available, and LoadForm keeps the form in _consentForm and
 * shows it if consent is required. A dismissal calls LoadForm again, so the chain ends when
 * consent is no longer required or a step reports an error.
 */
#include "game/monetisation/GDPRConsent.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "sdk/consent/ConsentService.h"

namespace game {

void GDPRConsent::Start() {
    sdk::ConsentService* service = sdk::ConsentService::Current();
    if (!service) {
        engine::Log::Error("There is no consent service to ask.");
        return;
    }
    // The answer may come after this component is gone, so the callbacks hold a Ref and test it
    // before use.
    engine::Ref<GDPRConsent> self = this;
    service->Refresh(request, [self](const sdk::ConsentError* error) {
        if (error) {
            engine::Log::Error(error->message);
            return;
        }
        sdk::ConsentService* s = sdk::ConsentService::Current();
        if (GDPRConsent* me = self.get(); me && s && s->FormAvailable()) me->LoadForm();
    });
}

void GDPRConsent::LoadForm() {
    sdk::ConsentService* service = sdk::ConsentService::Current();
    if (!service) return;
    engine::Ref<GDPRConsent> self = this;
    service->LoadForm(
        [self](std::shared_ptr<sdk::ConsentForm> form, const sdk::ConsentError* error) {
            if (error) {
                engine::Log::Error(error->message);
                return;
            }
            GDPRConsent* me = self.get();
            sdk::ConsentService* s = sdk::ConsentService::Current();
            if (!me || !s) return;
            // Stored before Show, so the component holds the form while it is up; the next load
            // replaces it.
            me->_consentForm = std::move(form);
            if (s->status() != sdk::ConsentStatus::Required) return;
            me->_consentForm->Show([self](const sdk::ConsentError* dismissError) {
                if (dismissError) {
                    engine::Log::Error(dismissError->message);
                    return;
                }
                // Dismissed: while consent is still required the form comes back.
                if (GDPRConsent* again = self.get()) again->LoadForm();
            });
            engine::Log::Error("Consent is Shown");
        });
    engine::Log::Error("Consent Loaded");
}

}  // namespace game
