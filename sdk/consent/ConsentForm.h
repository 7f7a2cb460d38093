// ConsentForm: one loaded consent form. Showing it puts it over the game until
// the user answers or dismisses it; then `onDismissed` runs (with an error
// when the form could not be shown). A form shows once.
#pragma once

#include <cstdint>
#include <functional>

#include "sdk/consent/ConsentError.h"

namespace sdk {

class ConsentService;

class ConsentForm {
public:
    using Dismissed = std::function<void(const ConsentError*)>;

    ConsentForm(ConsentService& service, uint32_t id);
    ~ConsentForm();
    ConsentForm(const ConsentForm&) = delete;
    ConsentForm& operator=(const ConsentForm&) = delete;

    uint32_t id() const { return id_; }
    void Show(Dismissed onDismissed);

private:
    friend class ConsentService;

    ConsentService* service_;
    uint32_t id_;
};

}  // namespace sdk
