// The gameplay scene's sound area: the game's sound manager. A manager kept from
// an earlier scene stays, and this copy removes itself.
#include "game/scenes/PersistentObjects.h"
#include "game/scenes/RideAreas.h"

namespace game {

void RideAreas::Sound(GameplaySceneContext& c) {
    PersistentObjects::Sound(c.data);
}

}  // namespace game
