// Canvas: the root of a UI tree. It maps its reference resolution onto the
// screen: with ScaleWithScreenSize the scale factor blends (in log space)
// between fitting the width and fitting the height by matchWidthOrHeight
// (0 width, 1 height); with ConstantPixelSize one canvas unit is one pixel.
// The canvas object needs a RectTransform; it always covers the whole screen.
// Canvases draw in sortingOrder (higher on top), then in the order they became
// active;
// widgets inside a canvas draw in hierarchy order (later siblings on top).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas final : public Component {
public:
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    CanvasScaleMode scaleMode() const { return scaleMode_; }
    void SetScaleMode(CanvasScaleMode mode);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// Screen pixels per canvas unit, for the current screen size.
    float scaleFactor() const;
    /// The canvas size in canvas units (the screen divided by the scale factor).
    Vector2 size() const;
    /// A canvas on a child of another canvas' object only groups its widgets; the
    /// root canvas lays them out.
    bool isRootCanvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    /// Places the canvas object over the screen and lays out every widget below it.
    void Layout();

private:
    Vector2 referenceResolution_{1920.0f, 1080.0f};
    float match_ = 0.0f;
    CanvasScaleMode scaleMode_ = CanvasScaleMode::ScaleWithScreenSize;
    int sortingOrder_ = 0;
};

}  // namespace engine
