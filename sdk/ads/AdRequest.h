// AdRequest: what the game sends with every advert load — extra key and value
// parameters (the privacy string the placements add). The network records
// them with the load.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;

    AdRequest& AddExtra(std::string key, std::string value) {
        extras.emplace_back(std::move(key), std::move(value));
        return *this;
    }
    /// The value of an extra, or null when the request has none of that name.
    const std::string* Extra(const std::string& key) const {
        for (const auto& [k, v] : extras)
            if (k == key) return &v;
        return nullptr;
    }
};

}  // namespace sdk
