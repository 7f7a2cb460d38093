// AdError: why a load, a show or the start of an advert failed, with a code
// the game can test and the text it logs (Describe()).
#pragma once

#include <string>

namespace sdk {

struct AdError {
    enum class Code {
        Internal,
        InvalidRequest,
        NetworkError,
        NoFill,
        Timeout,
        NotReady,
        AlreadyUsed
    };

    Code code = Code::Internal;
    std::string message;

    /// "Code 3 (no fill): <message>" — the line the game's logs append.
    std::string Describe() const;
};

}  // namespace sdk
