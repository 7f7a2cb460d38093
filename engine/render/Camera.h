// Camera: a view into the scene. The gameplay camera handler moves it and eases
// its field of view; the renderer draws one image per enabled camera, lowest
// `depth` first, into the camera's part of the window (`rect`).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/math/Color.h"
#include "engine/math/MathTypes.h"

namespace engine {

/// A rectangle in viewport units: (0, 0) is the bottom-left corner of the window,
/// (1, 1) the top-right.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
};

enum class CameraClearFlags { Skybox, SolidColor, DepthOnly, Nothing };

class Camera final : public Component {
public:
    /// Vertical field of view in degrees.
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    /// Cameras draw in increasing depth order; a later camera draws over an earlier one.
    float depth = 0.0f;
    ViewportRect rect;
    /// Layers this camera draws.
    uint32_t cullingMask = Layers::kAll;
    /// When above 0 and the view is taller than wide, the horizontal field is held
    /// at what `fieldOfView` shows at this aspect (the gameplay camera uses 16/9), so
    /// a portrait window shows as much of the road across as a landscape one.
    float holdHorizontalAt = 0.0f;
    /// Degrees added across a 16:9 view to the field of view as drawn (a sense of speed), leaving
    /// `fieldOfView` as the gameplay sets it; and a small offset of the eye in the
    /// camera's own axes (a shake), leaving its transform alone.
    float extraFieldOfView = 0.0f;
    Vector3 eyeOffset{0.0f};
    /// How strongly the picture streaks towards its edges, 0 (none) to 1: the window's
    /// camera is then drawn through the filter over the finished picture (a sense of
    /// speed; the centre stays sharp, the UI is drawn over it).
    float edgeBlur = 0.0f;
    /// A name to draw into a texture of that name instead of the window (a rear
    /// view for the mirrors); materials show it by that texture name. It is
    /// `targetScale` of the window's size, drawn every `drawEvery` frames.
    std::string targetTexture;
    float targetScale = 0.25f;
    int drawEvery = 1;

    /// The enabled camera on the first active object tagged "MainCamera", or null.
    static Camera* main();

    /// Width over height of the camera's part of a screen of the given size
    /// (Screen's size when none is given).
    float aspect() const;
    float aspect(int screenWidth, int screenHeight) const;
    /// The vertical field of view in degrees this camera draws with at an aspect.
    float verticalFieldOfView(float aspectRatio) const;
    /// The vertical field of view that shows `horizontalDegrees` across at an aspect.
    static float VerticalForHorizontal(float horizontalDegrees, float aspectRatio);
    /// What a vertical field of view of `verticalDegrees` shows across at an aspect.
    static float HorizontalForVertical(float verticalDegrees, float aspectRatio);
    /// Left-handed perspective: +z is forward, depth maps to [-1, 1].
    Matrix4 projectionMatrix(float aspectRatio) const;
    /// World to camera space (the inverse of the camera's placement, scale ignored).
    Matrix4 worldToCameraMatrix() const;

    /// Viewport coordinates of a world point: x and y in [0, 1] across the camera's
    /// rect, z the distance in front of the camera (negative behind it).
    Vector3 WorldToViewportPoint(const Vector3& world, float aspectRatio) const;
};

}  // namespace engine
