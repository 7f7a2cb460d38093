/*
 * Turns a dependency answer into its name and funnels each single-parameter event into the list
 * form of LogEvent, which a concrete service implements. collecting() joins the switch with the
 * consent source, and the services ask it per event.
 */
#include "sdk/analytics/AnalyticsService.h"

namespace sdk {

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableUpdateRequired:
            return "UnavailableUpdateRequired";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators; the switch has no default, so a compiler
    // can warn about an unhandled one.
    return "UnavailableOther";
}

// Without this overload an int argument would be ambiguous, since it converts equally well to
// int64_t and double.
void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, int value) {
    LogEvent(name, parameter, int64_t{value});
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, int64_t value) {
    // The span points at this local, so an implementation must copy whatever it keeps beyond the
    // call.
    const AnalyticsParameter p(parameter, value);
    LogEvent(name, std::span(&p, 1));
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter, double value) {
    const AnalyticsParameter p(parameter, value);
    LogEvent(name, std::span(&p, 1));
}

void AnalyticsService::LogEvent(std::string_view name, std::string_view parameter,
                                std::string_view value) {
    const AnalyticsParameter p(parameter, value);
    LogEvent(name, std::span(&p, 1));
}

bool AnalyticsService::collecting() const {
    // With no consent source set the answer is no.
    return collectionEnabled_ && consentSource_ && consentSource_();
}

}  // namespace sdk
