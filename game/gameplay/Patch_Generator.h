// Patch_Generator: the scenery sections a "Generator" trigger on the road
// brings in when the player rides into it. The first trigger of a run places
// the level's landmark section, every later one the repeating section.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Patch_Generator : public engine::Behaviour {
public:
    /// 0-based level whose landmark is used.
    int levelNo = 0;
    std::vector<engine::Ref<engine::GameObject>> iconicPatch;
    engine::Ref<engine::GameObject> continousPatch;
    engine::Ref<engine::Transform> iconicPos;
    engine::Ref<engine::Transform> continousSpaenPoint;
    /// Optional; replaces iconicPos once.
    engine::Ref<engine::Transform> bridgePos;

    void Start() override;
    /// Places the next section; `iconicDone` is the player's flag that the landmark is placed.
    void PatchAdvance(bool& iconicDone);
};

}  // namespace game
