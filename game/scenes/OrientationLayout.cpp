/*
 * Keeps two places for each registered widget and checks the window's shape on every update, but
 * moves the widgets only when the orientation differs from the one last applied.
 */
#include "game/scenes/OrientationLayout.h"

#include "engine/core/Screen.h"
#include "engine/ui/RectTransform.h"

namespace game {

void OrientationLayout::Add(engine::RectTransform& rect, engine::Vector2 landscape,
                            engine::Vector2 portrait) {
    places_.push_back({engine::Ref<engine::RectTransform>(rect), landscape, portrait});
    // Forgets the applied orientation, so the next Update also places a widget added late.
    applied_ = -1;
}

void OrientationLayout::Start() {
    Update();
}

void OrientationLayout::Update() {
    // A square window counts as landscape.
    const bool portrait = engine::Screen::height() > engine::Screen::width();
    if (applied_ == (portrait ? 1 : 0)) return;
    Apply(portrait);
}

void OrientationLayout::Apply(bool portrait) {
    applied_ = portrait ? 1 : 0;
    for (const Place& p : places_) {
        if (engine::RectTransform* rect = p.rect.get())
            rect->SetAnchoredPosition(portrait ? p.portrait : p.landscape);
    }
}

}  // namespace game
