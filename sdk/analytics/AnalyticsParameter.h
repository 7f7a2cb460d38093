// AnalyticsParameter: one named parameter of an analytics event — an integer,
// a decimal or a text. Events carry none, one or a list of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace sdk {

struct AnalyticsParameter {
    using Value = std::variant<int64_t, double, std::string>;

    AnalyticsParameter(std::string_view parameterName, int64_t v) : name(parameterName), value(v) {}
    AnalyticsParameter(std::string_view parameterName, int v)
        : name(parameterName), value(int64_t{v}) {}
    AnalyticsParameter(std::string_view parameterName, double v) : name(parameterName), value(v) {}
    AnalyticsParameter(std::string_view parameterName, std::string_view v)
        : name(parameterName), value(std::string(v)) {}
    AnalyticsParameter(std::string_view parameterName, const char* v)
        : AnalyticsParameter(parameterName, std::string_view(v)) {}

    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    Value value;
};

}  // namespace sdk
