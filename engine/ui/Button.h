// Button: a selectable that raises onClick when a pointer goes down and up on
// it (or when the command-line script clicks it through the UISystem). Game
// operations bound to a button are listeners of onClick.
#pragma once

#include "engine/core/Event.h"
#include "engine/ui/PointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
public:
    Event<> onClick;

    /// Raises onClick when the button is interactable; otherwise does nothing.
    void OnPointerClick(const PointerEventData& data) override;
};

}  // namespace engine
