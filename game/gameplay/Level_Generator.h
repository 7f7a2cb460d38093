// Level_Generator: places the road's start section at its own position and
// rotation when first active, so the scenery begins where the generator stands.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class Level_Generator : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> startSection;

    void Start() override;
};

}  // namespace game
