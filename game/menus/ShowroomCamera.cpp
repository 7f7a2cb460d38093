/*
 * Compares the window's aspect with the last one handled and, when it differs, places the
 * transform and sets the camera's field of view to suit.
 */
#include "game/menus/ShowroomCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace game {

float ShowroomCamera::FieldOfViewFor(float aspect) const {
    // With the defaults, a 4:3 window keeps the 65.8 degrees across that 40 has at 16:9, which
    // takes about 51.8 vertically.
    if (aspect < 1.0f || aspect >= holdWidthBelowAspect) return fieldOfView;
    const float across = engine::Camera::HorizontalForVertical(fieldOfView, holdWidthBelowAspect);
    return engine::Camera::VerticalForHorizontal(across, aspect);
}

void ShowroomCamera::Update() {
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    const float aspect = h > 0.0f ? w / h : 1.0f;
    // The starting -1 matches no real aspect, so the first update applies.
    if (aspect == appliedAspect_) return;
    appliedAspect_ = aspect;
    const bool portrait = h > w;
    transform().SetPositionAndRotation(portrait ? portraitPosition : landscapePosition,
                                       portrait ? portraitRotation : landscapeRotation);
    if (auto* camera = gameObject().GetComponent<engine::Camera>())
        camera->fieldOfView = FieldOfViewFor(aspect);
}

}  // namespace game
