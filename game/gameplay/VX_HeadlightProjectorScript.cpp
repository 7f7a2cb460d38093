/*
 * Each frame copies the lamp's state onto the projector, so a change to the lamp's intensity,
 * colour or range shows at once. Start finds the three references and gives the projector its own
 * material, which Update then writes to without checking for null.
 */
#include "game/gameplay/VX_HeadlightProjectorScript.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Light.h"
#include "engine/render/Projector.h"
#include "game/gameplay/VX_GamePlay_Handler.h"

namespace game {

void VX_HeadlightProjectorScript::Start() {
    gpHandler = VX_GamePlay_Handler::Instance();
    projector = GetComponent<engine::Projector>();
    headlight = gameObject().GetComponentInParent<engine::Light>();
    // Its own material, so one lamp's colour does not tint every projection.
    if (engine::Projector* p = projector.get()) {
        p->material = p->material ? std::make_shared<engine::Material>(*p->material)
                                  : std::make_shared<engine::Material>();
    }
}

void VX_HeadlightProjectorScript::Update() {
    engine::Projector* p = projector.get();
    const engine::Light* light = headlight.get();
    if (!p || !light) return;
    if (!light->enabled()) {
        p->SetEnabled(false);
        return;
    }
    p->SetEnabled(true);
    // Without a controller the stronger factor applies: an intensity of 2 scales the colour by
    // 0.5, against 0.1 by day.
    const VX_GamePlay_Handler* controller = gpHandler.get();
    const float k = controller && controller->dayOrNight == VX_GamePlay_Handler::DayOrNight::Day
                        ? 0.05f
                        : 0.25f;
    const float scale = light->intensity * k;
    const engine::Color c = light->color;
    p->material->color = engine::Color{c.r * scale, c.g * scale, c.b * scale, c.a * scale};
    // A range of 50 or less gives a reach of 10 at 40 degrees, 125 gives 25 at 35, and 200 or more
    // gives 40 at 30.
    const float t = engine::Mathf::Clamp01((light->range - 50.0f) / 150.0f);
    p->farClipPlane = 10.0f + 30.0f * t;
    p->fieldOfView = 40.0f - 10.0f * t;
}

}  // namespace game
