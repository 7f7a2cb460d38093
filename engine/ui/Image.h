// Image: a UI graphic showing a sprite by name (or a plain rectangle of its
// colour when the name is empty). A filled image shows only part of itself —
// horizontally, vertically or as a radial sweep — for gauges and timers. The
// UI renderer draws it; the sprite names are the renderer's to resolve.
#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image final : public Graphic {
public:
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string_view name) { sprite_.assign(name); }
    ImageType type() const { return type_; }
    void SetType(ImageType t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    /// Horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom,
    /// 1 right, 2 top, 3 left (where the sweep starts).
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    /// The shown fraction in [0, 1]; only a Filled image uses it.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v) { fillClockwise_ = v; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }
    /// A panel drawn fully opaque (a plain or rounded image of alpha 1): while it
    /// shows, the world behind it is not drawn.
    bool occludesScene() const { return occludesScene_; }
    void SetOccludesScene(bool v) { occludesScene_ = v; }

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    bool occludesScene_ = false;
};

}  // namespace engine
