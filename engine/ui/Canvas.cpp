/*
 * Fits a root canvas to the screen. The setters that affect scaling store their value and call
 * Layout, which centres the object, scales it by scaleFactor and has the RectTransform lay out
 * what lies below. Enabling and disabling only register the canvas with the UISystem or remove it.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine {

void Canvas::SetReferenceResolution(Vector2 resolution) {
    referenceResolution_ = resolution;
    Layout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = Mathf::Clamp01(match);
    Layout();
}

void Canvas::SetScaleMode(CanvasScaleMode mode) {
    scaleMode_ = mode;
    Layout();
}

float Canvas::scaleFactor() const {
    if (scaleMode_ == CanvasScaleMode::ConstantPixelSize) return 1.0f;
    // A zero or negative reference size cannot be divided by or put through a logarithm, so the
    // scale falls back to 1.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
    // Blending in log space keeps the scale halfway between "fit width" and "fit
    // height" perceptually even when the two differ a lot.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / referenceResolution_.x);
    const float logHeight =
        std::log2(static_cast<float>(Screen::height()) / referenceResolution_.y);
    // With width ratio 2, height ratio 0.5 and match 0.5, the logs 1 and -1 blend to 0 and give
    // scale 1; a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match_));
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

bool Canvas::isRootCanvas() const {
    // Starts at the parent, so the canvas does not find itself.
    for (const Transform* t = transform().parent(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::Awake() {
    Layout();
}

void Canvas::OnEnable() {
    if (UISystem* ui = UISystem::Current()) ui->Register(*this);
}

void Canvas::OnDisable() {
    if (UISystem* ui = UISystem::Current()) ui->Unregister(*this);
}

void Canvas::Layout() {
    if (!isRootCanvas()) return;
    Transform& t = transform();
    const float s = scaleFactor();
    const Vector3 centre(Screen::width() * 0.5f, Screen::height() * 0.5f, 0.0f);
    if (t.position() != centre) t.SetPosition(centre);
    const Vector3 scale(s, s, 1.0f);
    // Position and scale are written only when they differ, but the subtree is laid out each time.
    if (t.localScale() != scale) t.SetLocalScale(scale);
    if (auto* rt = GetComponent<RectTransform>()) rt->LayoutSubtree();
}

}  // namespace engine
