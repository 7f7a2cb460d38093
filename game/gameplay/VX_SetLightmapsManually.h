// VX_SetLightmapsManually: gives copies of a baked scene object the baked
// lighting of their original. The road pool calls it for every road segment
// copy it lays, so the copies keep the template's light maps.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class VX_SetLightmapsManually : public engine::Behaviour {
public:
    /// The copier of the scene, looked up and cached when none is cached.
    static VX_SetLightmapsManually* Instance();

    /// Copies each renderer's light-map index and scale-and-offset of `from`, in
    /// hierarchy order, onto the renderer at the same place under `to`.
    void AlignLightmaps(const engine::GameObject& from, engine::GameObject& to) const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<VX_SetLightmapsManually> instance;
};

}  // namespace game
