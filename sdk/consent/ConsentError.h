// ConsentError: why a refresh, a form load or a form's showing failed.
#pragma once

#include <string>

namespace sdk {

struct ConsentError {
    enum class Code { Internal, NetworkError, NoForm, AlreadyShown };

    Code code = Code::Internal;
    std::string message;
};

}  // namespace sdk
