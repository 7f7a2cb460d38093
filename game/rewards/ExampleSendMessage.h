// ExampleSendMessage: a receiver of the wheel's "Results" message that logs
// the winner, for a scene that wants to react to a spin's outcome.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace game {

class ExampleSendMessage : public engine::Behaviour {
public:
    void Results(int winner);
    void Results(const std::string& winner);

    bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};

}  // namespace game
