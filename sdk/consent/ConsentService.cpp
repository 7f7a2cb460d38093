#include "sdk/consent/ConsentService.h"

#include <utility>

namespace sdk {

ConsentService::ConsentService() : ModuleSystem(this) {}

ConsentService::~ConsentService() {
    for (const auto& weak : forms_)
        if (auto form = weak.lock()) form->service_ = nullptr;
}

std::shared_ptr<ConsentForm> ConsentService::MakeForm() {
    std::erase_if(forms_, [](const std::weak_ptr<ConsentForm>& w) { return w.expired(); });
    auto form = std::make_shared<ConsentForm>(*this, nextId_++);
    forms_.push_back(form);
    return form;
}

ConsentForm::ConsentForm(ConsentService& service, uint32_t id) : service_(&service), id_(id) {}

ConsentForm::~ConsentForm() = default;

void ConsentForm::Show(Dismissed onDismissed) {
    if (service_) service_->ShowForm(*this, std::move(onDismissed));
}

}  // namespace sdk
