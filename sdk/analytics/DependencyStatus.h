// DependencyStatus: the answer of the analytics service's dependency check —
// whether it can run on this machine, and if not, why. VtAnalytics starts the
// service only on Available and logs the name of any other answer.
#pragma once

namespace sdk {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

/// "Available", "UnavailablePermission", ...
const char* DependencyStatusName(DependencyStatus status);

}  // namespace sdk
