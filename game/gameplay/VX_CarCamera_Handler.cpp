#include "game/gameplay/VX_CarCamera_Handler.h"

namespace game {

void VX_CarCamera_Handler::Start() {
    instance = this;
}

}  // namespace game
