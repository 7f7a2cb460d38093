// musicScript: a button that switches a music object off and on again, one
// press at a time (the first press switches it off).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class musicScript : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> music;
    bool isOffMusic = true;

    void musicOnOff();
};

}  // namespace game
