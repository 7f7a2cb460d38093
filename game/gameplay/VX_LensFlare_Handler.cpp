/*
 * Copies the lamp's colour and scaled intensity to the flare each frame, through references found
 * once in Awake; an intensity of 3 gives a brightness of 0.2.
 */
#include "game/gameplay/VX_LensFlare_Handler.h"

#include "engine/core/GameObject.h"
#include "engine/render/LensFlare.h"
#include "engine/render/Light.h"

namespace game {

void VX_LensFlare_Handler::Awake() {
    parentLight = gameObject().GetComponentInParent<engine::Light>();
    flare = GetComponent<engine::LensFlare>();
}

void VX_LensFlare_Handler::Update() {
    engine::LensFlare* f = flare.get();
    const engine::Light* light = parentLight.get();
    if (!f || !light) return;
    f->color = light->color;
    f->brightness = light->intensity / 15.0f;
}

}  // namespace game
