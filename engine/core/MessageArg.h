// MessageArg: the optional argument of a named message sent to an object's
// components (GameObject::SendMessage), e.g. "ChangeLines" with none or
// "Results" with a winner's name.
#pragma once

#include <string>
#include <variant>

namespace engine {

using MessageArg = std::variant<std::monostate, int, float, std::string>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

}  // namespace engine
