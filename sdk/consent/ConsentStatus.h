// ConsentStatus: where the user stands on consent for personalised adverts, as
// the consent service last found: not known yet, a form must be answered, no
// consent is needed here, or the user has answered.
#pragma once

namespace sdk {

enum class ConsentStatus { Unknown, Required, NotRequired, Obtained };

}  // namespace sdk
