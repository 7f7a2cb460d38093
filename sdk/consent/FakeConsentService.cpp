#include "sdk/consent/FakeConsentService.h"

#include <utility>

namespace sdk {
namespace {

/// Takes the oldest waiting answer out of `list`, or an empty one.
template <class F>
F TakeOldest(std::vector<F>& list) {
    if (list.empty()) return F{};
    F f = std::move(list.front());
    list.erase(list.begin());
    return f;
}

}  // namespace

void FakeConsentService::Refresh(const ConsentRequest& request, Done done) {
    refreshes.push_back(request);
    refreshAnswers_.push_back(std::move(done));
}

void FakeConsentService::LoadForm(FormLoaded done) {
    ++loads;
    loadAnswers_.push_back(std::move(done));
}

void FakeConsentService::ShowForm(ConsentForm& /*form*/, ConsentForm::Dismissed onDismissed) {
    ++shows;
    showAnswers_.push_back(std::move(onDismissed));
}

bool FakeConsentService::AnswerRefresh(const ConsentError* error) {
    Done done = TakeOldest(refreshAnswers_);
    if (!done) return false;
    done(error);
    return true;
}

bool FakeConsentService::AnswerLoad(const ConsentError* error) {
    FormLoaded done = TakeOldest(loadAnswers_);
    if (!done) return false;
    done(error ? nullptr : MakeForm(), error);
    return true;
}

bool FakeConsentService::Dismiss(const ConsentError* error) {
    ConsentForm::Dismissed done = TakeOldest(showAnswers_);
    if (!done) return false;
    done(error);
    return true;
}

}  // namespace sdk
