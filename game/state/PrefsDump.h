// PrefsDump: what --dump-prefs prints — the store's JSON (every key with its
// "kind" and "value") with a "decoded" member wherever the game reads more than
// the raw value: the per-bike flags (true or false, as the game reads them), the
// per-bike colours (the colour the game reads, and what is wrong with the entry
// when it is not a well-formed block), and any text that is a well-formed
// typed-encoding block (its type and its elements). The app prints it.
#pragma once

#include <string>
#include <string_view>

namespace game {

class PrefsDump {
public:
    /// The current store's JSON with the decoded members, "{}" with no store.
    static std::string Json();
    /// The same for the store's own JSON text `storeJson`.
    static std::string Decorate(std::string_view storeJson);
};

}  // namespace game
