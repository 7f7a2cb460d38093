#include "game/gameplay/VX_TrafficPooling_Manager.h"

#include "engine/core/World.h"

namespace game {

VX_TrafficPooling_Manager* VX_TrafficPooling_Manager::Instance() {
    if (!instance) instance = engine::World::FindObjectOfType<VX_TrafficPooling_Manager>();
    return instance.get();
}

void VX_TrafficPooling_Manager::Awake() {
    instance = this;
}

}  // namespace game
