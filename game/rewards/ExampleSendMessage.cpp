/*
 * Turns a "Results" message into a log line: OnMessage matches the name, then picks the overload
 * by the type the argument holds, int or string.
 */
#include "game/rewards/ExampleSendMessage.h"

#include "engine/core/Log.h"

namespace game {

void ExampleSendMessage::Results(int winner) {
    engine::Log::Info("Send Message - Winnner: " + std::to_string(winner));
}

void ExampleSendMessage::Results(const std::string& winner) {
    engine::Log::Info("Send Message - Winnner: " + winner);
}

bool ExampleSendMessage::OnMessage(std::string_view name, const engine::MessageArg& arg) {
    if (name != "Results") return false;
    if (const auto* i = std::get_if<int>(&arg)) {
        Results(*i);
        return true;
    }
    if (const auto* s = std::get_if<std::string>(&arg)) {
        Results(*s);
        return true;
    }
    // A "Results" message with another argument type gets the same answer as an unknown name.
    return false;
}

}  // namespace game
