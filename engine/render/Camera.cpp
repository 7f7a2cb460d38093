/*
 * Finds the main camera and turns a camera's settings and transform into the matrices that take a
 * world point to the screen. Angles pass through verticalFieldOfView, which applies the extra
 * degrees and then the portrait hold, before projectionMatrix uses them. WorldToViewportPoint
 * chains both matrices, so it agrees with them on shake and widened view. Nothing is cached: each
 * call works from the fields as they are.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"

namespace engine {

// Walks the scenes and objects in order on each call. A tagged object without an enabled camera
// does not end the search.
Camera* Camera::main() {
    for (Scene* scene : World::LoadedScenes()) {
        for (const auto& go : scene->objects()) {
            if (go->destroyQueued() || !go->activeInHierarchy() || !go->CompareTag("MainCamera")) {
                continue;
            }
            if (auto* cam = go->GetComponent<Camera>(); cam && cam->enabled()) return cam;
        }
    }
    return nullptr;
}

float Camera::aspect() const {
    return aspect(Screen::width(), Screen::height());
}

// A half-width rect on a 1920x1080 screen gives 960 / 1080, about 0.89. A view without height
// counts as square, which avoids dividing by zero.
float Camera::aspect(int screenWidth, int screenHeight) const {
    const float w = static_cast<float>(screenWidth) * rect.width;
    const float h = static_cast<float>(screenHeight) * rect.height;
    return h > 0.0f ? w / h : 1.0f;
}

// Width and height scale with the tangent of the half angle, not with the angle: 90 degrees across
// at 16:9 gives about 58.7. The clamp keeps the half angle below 90 degrees, where the tangent has
// no bound.
float Camera::VerticalForHorizontal(float horizontalDegrees, float aspectRatio) {
    const float half = Mathf::Clamp(horizontalDegrees, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad;
    return 2.0f * std::atan(std::tan(half) / std::max(aspectRatio, 1e-3f)) * Mathf::Rad2Deg;
}

float Camera::HorizontalForVertical(float verticalDegrees, float aspectRatio) {
    return 2.0f * std::atan(std::tan(verticalDegrees * 0.5f * Mathf::Deg2Rad) * aspectRatio) *
           Mathf::Rad2Deg;
}

float Camera::verticalFieldOfView(float aspectRatio) const {
    float fov = Mathf::Clamp(fieldOfView, 1.0f, 179.0f);
    if (extraFieldOfView != 0.0f) {
        // The extra is across a 16:9 view, as the field of view settings are.
        constexpr float kWide = 16.0f / 9.0f;
        // At 60 degrees, 10 extra go from about 91.5 across to 101.5, which is about 69.1
        // vertical.
        fov = VerticalForHorizontal(HorizontalForVertical(fov, kWide) + extraFieldOfView, kWide);
    }
    if (holdHorizontalAt <= 0.0f || aspectRatio >= 1.0f) return fov;
    // With 60 degrees held at 16:9, a 9:16 window keeps about 91.5 across and so opens to about
    // 122.6 vertical.
    const float across = HorizontalForVertical(fov, holdHorizontalAt);
    return Mathf::Clamp(VerticalForHorizontal(across, aspectRatio), 1.0f, 170.0f);
}

Matrix4 Camera::projectionMatrix(float aspectRatio) const {
    const float fov = verticalFieldOfView(aspectRatio) * Mathf::Deg2Rad;
    const float nearZ = nearClipPlane > 1e-4f ? nearClipPlane : 1e-4f;
    // The far plane must stay beyond the near one, as the projection divides by their distance.
    const float farZ = farClipPlane > nearZ + 1e-3f ? farClipPlane : nearZ + 1e-3f;
    return glm::perspectiveLH_NO(fov, aspectRatio > 0.0f ? aspectRatio : 1.0f, nearZ, farZ);
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const Matrix4 rot = glm::mat4_cast(glm::inverse(t.rotation()));
    // The translation applies to the point before the rotation. The offset is in camera axes, so
    // it is turned into world axes before it joins the position.
    return glm::translate(rot, -(t.position() + t.rotation() * eyeOffset));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world, float aspectRatio) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix(aspectRatio) * view;
    // A point in the eye's own plane has no projection; it reads as the centre instead of dividing
    // by nearly zero. Behind the camera x and y come out mirrored, so callers should check z
    // first.
    if (std::abs(clip.w) < 1e-6f) return {0.5f, 0.5f, view.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

}  // namespace engine
