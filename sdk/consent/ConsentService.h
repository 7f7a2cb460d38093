// ConsentService: the user-consent service the game asks whether consent for
// personalised adverts is needed and, when it is, for the form to show:
// refresh the consent information, ask whether a form is available, load it,
// read the status, show a loaded form. Whoever builds the engine makes one;
// while it lives it is ConsentService::Current(). LocalConsentService keeps
// the answer on this machine, FakeConsentService answers as a test says.
// Answers reach the game on the main thread, after the call that asked.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ModuleSystem.h"
#include "sdk/consent/ConsentError.h"
#include "sdk/consent/ConsentForm.h"
#include "sdk/consent/ConsentRequest.h"
#include "sdk/consent/ConsentStatus.h"

namespace sdk {

class ConsentService : public engine::ModuleSystem<ConsentService> {
public:
    using Done = std::function<void(const ConsentError*)>;
    using FormLoaded = std::function<void(std::shared_ptr<ConsentForm>, const ConsentError*)>;

    ~ConsentService() override;

    /// Finds out, for this user and `request`, whether consent is required.
    virtual void Refresh(const ConsentRequest& request, Done done) = 0;
    /// Known after a refresh.
    virtual bool FormAvailable() const = 0;
    virtual void LoadForm(FormLoaded done) = 0;
    virtual ConsentStatus status() const = 0;

protected:
    ConsentService();
    std::shared_ptr<ConsentForm> MakeForm();
    virtual void ShowForm(ConsentForm& form, ConsentForm::Dismissed onDismissed) = 0;

private:
    friend class ConsentForm;

    uint32_t nextId_ = 1;
    std::vector<std::weak_ptr<ConsentForm>> forms_;
};

}  // namespace sdk
