// FakeConsentService: a consent service that answers only when a test tells it
// to: it records each refresh, load and show, and the test answers them with
// the status, form availability and errors it wants (each answer delivered
// during the test's call).
#pragma once

#include <memory>
#include <vector>

#include "sdk/consent/ConsentService.h"

namespace sdk {

class FakeConsentService final : public ConsentService {
public:
    void Refresh(const ConsentRequest& request, Done done) override;
    bool FormAvailable() const override { return formAvailable; }
    void LoadForm(FormLoaded done) override;
    ConsentStatus status() const override { return nextStatus; }

    // --- what the test does --------------------------------------------------
    /// Answers the oldest refresh, load or show (with an error when given).
    bool AnswerRefresh(const ConsentError* error = nullptr);
    bool AnswerLoad(const ConsentError* error = nullptr);
    bool Dismiss(const ConsentError* error = nullptr);

    // --- what the test sets and reads ------------------------------------------
    ConsentStatus nextStatus = ConsentStatus::Unknown;
    bool formAvailable = true;
    std::vector<ConsentRequest> refreshes;
    int loads = 0;
    int shows = 0;

protected:
    void ShowForm(ConsentForm& form, ConsentForm::Dismissed onDismissed) override;

private:
    std::vector<Done> refreshAnswers_;
    std::vector<FormLoaded> loadAnswers_;
    std::vector<ConsentForm::Dismissed> showAnswers_;
};

}  // namespace sdk
