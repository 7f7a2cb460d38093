#include "sdk/consent/LocalConsentService.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "sdk/consent/ConsentFormPanel.h"

namespace sdk {
namespace {

bool Offline() {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

constexpr const char* kConsent = "consent";
constexpr const char* kNoConsent = "no-consent";

}  // namespace

LocalConsentService::LocalConsentService(LocalConsentConfig config) : config_(std::move(config)) {
    ReadState();
}

LocalConsentService::~LocalConsentService() = default;

void LocalConsentService::ReadState() {
    if (config_.stateFile.empty()) return;
    std::ifstream in(config_.stateFile);
    std::string word;
    if (!(in >> word)) return;
    if (word == kConsent) answer_ = true;
    if (word == kNoConsent) answer_ = false;
}

void LocalConsentService::WriteState() const {
    if (config_.stateFile.empty() || !answer_) return;
    // Written beside and moved over, so a crash never leaves half an answer.
    std::filesystem::path temp = config_.stateFile;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << (*answer_ ? kConsent : kNoConsent) << "\n";
        if (!out) {
            engine::Log::Error("The consent answer could not be written to " + temp.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, config_.stateFile, ec);
    if (ec) engine::Log::Error("The consent answer could not be kept: " + ec.message());
}

void LocalConsentService::Refresh(const ConsentRequest& request, Done done) {
    lastRequest_ = request;
    calls_.After(config_.refreshSeconds, [this, request, done = std::move(done)] {
        if (Offline()) {
            const ConsentError error{ConsentError::Code::NetworkError,
                                     "The internet cannot be reached."};
            done(&error);
            return;
        }
        inRegion_ = config_.region == LocalConsentConfig::Region::EuropeanEconomicArea;
        const auto& ids = request.testDeviceHashedIds;
        const bool testDevice =
            !config_.deviceHashedId.empty() &&
            std::find(ids.begin(), ids.end(), config_.deviceHashedId) != ids.end();
        if (testDevice && request.debugGeography != ConsentRequest::Geography::Disabled) {
            inRegion_ = request.debugGeography == ConsentRequest::Geography::EuropeanEconomicArea;
        }
        formAvailable_ = config_.formConfigured;
        if (answer_) {
            status_ = ConsentStatus::Obtained;
        } else {
            status_ = inRegion_ ? ConsentStatus::Required : ConsentStatus::NotRequired;
        }
        done(nullptr);
    });
}

void LocalConsentService::LoadForm(FormLoaded done) {
    calls_.After(config_.loadSeconds, [this, done = std::move(done)] {
        if (Offline()) {
            const ConsentError error{ConsentError::Code::NetworkError,
                                     "The internet cannot be reached."};
            done(nullptr, &error);
            return;
        }
        if (!formAvailable_) {
            const ConsentError error{ConsentError::Code::NoForm, "No consent form is set up."};
            done(nullptr, &error);
            return;
        }
        done(MakeForm(), nullptr);
    });
}

void LocalConsentService::ShowForm(ConsentForm& form, ConsentForm::Dismissed onDismissed) {
    const bool shown =
        std::find(shownForms_.begin(), shownForms_.end(), form.id()) != shownForms_.end();
    if (shown || formShowing()) {
        calls_.After(0.0, [onDismissed = std::move(onDismissed), shown] {
            const ConsentError error{
                ConsentError::Code::AlreadyShown,
                shown ? "This form has already been shown." : "Another form is on the screen."};
            if (onDismissed) onDismissed(&error);
        });
        return;
    }
    shownForms_.push_back(form.id());
    onDismissed_ = std::move(onDismissed);
    if (!panel_) {
        panel_ =
            std::make_unique<ConsentFormPanel>(config_.look, [this](ConsentFormPanel::Answer a) {
                Answered(a != ConsentFormPanel::Answer::None,
                         a == ConsentFormPanel::Answer::Consent);
            });
    }
    panel_->Open();
}

void LocalConsentService::Answered(bool answered, bool consent) {
    if (!formShowing()) return;
    panel_->Close();
    if (answered) {
        answer_ = consent;
        status_ = ConsentStatus::Obtained;
        WriteState();
    }
    ConsentForm::Dismissed dismissed = std::move(onDismissed_);
    onDismissed_ = nullptr;
    calls_.After(0.0, [dismissed = std::move(dismissed)] {
        if (dismissed) dismissed(nullptr);
    });
}

void LocalConsentService::BeginFrame() {
    if (panel_) panel_->Refit();
    calls_.RunDue();
}

bool LocalConsentService::formShowing() const {
    return panel_ && panel_->open();
}

}  // namespace sdk
