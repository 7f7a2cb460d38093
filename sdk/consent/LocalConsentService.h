// LocalConsentService: the consent service on this machine. A refresh finds
// the user's region (the configured one, or a debug request's region when it
// lists this device), and the status: an answer kept in the state file counts
// as obtained, else the European Economic Area requires one and elsewhere
// none is needed. Its form is a ConsentFormPanel; an answer (either one) is
// kept and makes the status obtained, closing the form without one leaves it
// required. Refresh and load take their configured time on the unscaled
// clock and fail while the internet is unreachable.
#pragma once

#include <memory>
#include <optional>

#include "sdk/ads/DeferredCalls.h"
#include "sdk/consent/ConsentService.h"
#include "sdk/consent/LocalConsentConfig.h"

namespace sdk {

class ConsentFormPanel;

class LocalConsentService final : public ConsentService {
public:
    explicit LocalConsentService(LocalConsentConfig config = {});
    ~LocalConsentService() override;

    LocalConsentConfig& config() { return config_; }

    void Refresh(const ConsentRequest& request, Done done) override;
    bool FormAvailable() const override { return formAvailable_; }
    void LoadForm(FormLoaded done) override;
    ConsentStatus status() const override { return status_; }

    /// The user's answer: personalised adverts allowed, refused, or none given.
    std::optional<bool> answer() const { return answer_; }
    bool formShowing() const;
    const ConsentRequest& lastRequest() const { return lastRequest_; }

    void BeginFrame() override;

protected:
    void ShowForm(ConsentForm& form, ConsentForm::Dismissed onDismissed) override;

private:
    void Answered(bool answered, bool consent);
    void ReadState();
    void WriteState() const;

    LocalConsentConfig config_;
    DeferredCalls calls_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    bool formAvailable_ = false;
    bool inRegion_ = false;
    std::optional<bool> answer_;
    ConsentRequest lastRequest_;
    std::vector<uint32_t> shownForms_;
    ConsentForm::Dismissed onDismissed_;
    std::unique_ptr<ConsentFormPanel> panel_;
};

}  // namespace sdk
