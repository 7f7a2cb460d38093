/*
 * Builds the settings pages and the buttons that open them. Two AddTo overloads wrap a scene's
 * layout in a lookup function and pass it to the third, which places the openers, then makes each
 * hidden page with Page and fills it through Display, Accessibility or Controls. These stack their
 * rows with a Rows helper and connect them to a component on the page: DesktopOptionsHandler for
 * settings, KeyRebinder for keys. Each returns its first control, which becomes the page's default
 * focus.
 */
#include "game/scenes/OptionsSections.h"

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/content/GameplayLayout.h"
#include "game/content/SceneLayout.h"
#include "game/menus/DesktopOptionsHandler.h"
#include "game/menus/KeyRebinder.h"
#include "game/menus/VX_ButtonSoundScript.h"
#include "game/scenes/UiBuilder.h"
#include "game/state/DesktopSettings.h"

namespace game {
namespace {

/// The rows of a page, one under the other from the first row's place.
class Rows {
public:
    // The distance between rows comes from two places in the layout: with SectionRowLabel at y 100
    // and SectionRowNext at y 40 the step is 60, so the third row (row_ is 2) has its label at 100
    // - 120 = -20.
    Rows(const OptionsSections::Widgets& l, engine::Transform& page)
        : l_(l),
          page_(page),
          step_(l("SectionRowLabel").position.y - l("SectionRowNext").position.y) {}

    WidgetLayout At(const char* widget) const {
        // Works on a copy, so the layout's own entry stays unchanged for the next row. Only y is
        // shifted; each kind of widget keeps its own x and its own first-row height.
        WidgetLayout w = l_(widget);
        w.position.y -= step_ * static_cast<float>(row_);
        return w;
    }
    // Leaves row_ alone so that the control placed next lands on the same row; Toggle and Slider
    // advance it once their widgets are placed.
    void Label(const std::string& name, const char* text) {
        UiBuilder::MakeText(name + "Label", page_, At("SectionRowLabel"), text);
    }
    /// A button with a label that says its state; returns that label.
    engine::Text& Toggle(const std::string& name, const char* label, std::function<void()> click) {
        Label(name, label);
        // The caption starts empty because the button shows the setting's state, which is written
        // later through the returned label.
        engine::Button& b = UiBuilder::MakeButton(name, page_, At("SectionRowButton"), "");
        b.gameObject().AddComponent<VX_ButtonSoundScript>();
        b.onClick.Add(std::move(click));
        if (!first) first = &b;
        ++row_;
        // The button must have a child named "Label" that carries a Text, as both lookups are
        // dereferenced directly.
        return *b.transform().Find("Label")->gameObject().GetComponent<engine::Text>();
    }
    /// A slider over [min, max] with the value written beside it.
    engine::Slider& Slider(const std::string& name, const char* label, float min, float max,
                           engine::Ref<engine::Text>& value, std::function<void(float)> changed) {
        Label(name, label);
        engine::Slider& s =
            UiBuilder::MakeSlider(name, page_, At("SectionRowSlider"), l_("VolumeFill"));
        s.SetMinValue(min);
        s.SetMaxValue(max);
        // The listener is added after the limits are set, so setting them cannot reach the handler
        // as if the player had moved the slider.
        s.onValueChanged.Add(std::move(changed));
        // `value` is a reference to the handler's own field, so the readout is handed over here
        // while the slider goes back as the return value.
        value = UiBuilder::MakeText(name + "Value", page_, At("SectionRowValue"), "");
        if (!first) first = &s;
        ++row_;
        return s;
    }

    /// The page's first widget, where the keyboard's focus starts.
    engine::Selectable* first = nullptr;

private:
    const OptionsSections::Widgets& l_;
    engine::Transform& page_;
    float step_;
    int row_ = 0;
};

/// A hidden page over the panel, with its title and BACK.
engine::GameObject& Page(const OptionsSections::Widgets& l, engine::GameObject& panel,
                         const char* name, const char* title) {
    engine::Image& page = UiBuilder::MakeImage(name, panel.transform(), l("SectionBackground"),
                                               /*active=*/false);
    UiBuilder::MakeText("Title", page.transform(), l("SectionTitle"), title);
    engine::Button& back =
        UiBuilder::MakeButton("Back", page.transform(), l("SectionBack"), "BACK");
    back.gameObject().AddComponent<VX_ButtonSoundScript>();
    // The button holds a Ref to the page it sits on, not a plain pointer, and the click is ignored
    // if the page is gone.
    back.onClick.Add([p = engine::Ref<engine::GameObject>(page.gameObject())] {
        if (p) p->SetActive(false);
    });
    return page.gameObject();
}

engine::Selectable* Display(const OptionsSections::Widgets& l, engine::GameObject& page) {
    auto& h = page.AddComponent<DesktopOptionsHandler>();
    // The row callbacks capture this Ref by value, so they stay valid after this function returns
    // and do nothing once the handler is destroyed.
    engine::Ref<DesktopOptionsHandler> ref = h;
    Rows rows(l, page.transform());
    h.fullscreenLabel = rows.Toggle("Fullscreen", "FULL SCREEN", [ref] {
        if (ref) ref->ToggleFullscreen();
    });
    h.vsyncLabel = rows.Toggle("Vsync", "VSYNC", [ref] {
        if (ref) ref->ToggleVsync();
    });
    // The slider runs from the smallest allowed scale up to 1.0, so it can lower the resolution
    // scale but not raise it above 1.0.
    h.resolutionSlider =
        rows.Slider("ResolutionScale", "RESOLUTION", DesktopSettings::kMinResolutionScale, 1.0f,
                    h.resolutionValue, [ref](float v) {
                        if (ref) ref->SetResolutionScale(v);
                    });
    h.ghostLabel = rows.Toggle("Ghost", "GHOST", [ref] {
        if (ref) ref->ToggleGhost();
    });
    h.smoothEdgesLabel = rows.Toggle("SmoothEdges", "SMOOTH EDGES", [ref] {
        if (ref) ref->ToggleSmoothEdges();
    });
    return rows.first;
}

engine::Selectable* Accessibility(const OptionsSections::Widgets& l, engine::GameObject& page) {
    // This is a second handler, separate from the Display page's. Only the fields for these rows
    // are filled in here, so the handler has to cope with the others being unset, and the same
    // holds the other way round.
    auto& h = page.AddComponent<DesktopOptionsHandler>();
    engine::Ref<DesktopOptionsHandler> ref = h;
    Rows rows(l, page.transform());
    h.cameraRollLabel = rows.Toggle("CameraRoll", "CAMERA ROLL", [ref] {
        if (ref) ref->ToggleCameraRoll();
    });
    h.fieldOfViewSlider =
        rows.Slider("FieldOfView", "FIELD OF VIEW", DesktopSettings::kMinFieldOfView,
                    DesktopSettings::kMaxFieldOfView, h.fieldOfViewValue, [ref](float v) {
                        if (ref) ref->SetFieldOfView(v);
                    });
    h.hudTextSlider =
        rows.Slider("HudText", "HUD TEXT SIZE", DesktopSettings::kMinHudTextScale,
                    DesktopSettings::kMaxHudTextScale, h.hudTextValue, [ref](float v) {
                        if (ref) ref->SetHudTextScale(v);
                    });
    return rows.first;
}

engine::Selectable* Controls(const OptionsSections::Widgets& l, engine::GameObject& page) {
    auto& rebinder = page.AddComponent<KeyRebinder>();
    engine::Ref<KeyRebinder> ref = rebinder;
    Rows rows(l, page.transform());
    struct Action {
        const char* action;
        const char* name;
        const char* label;
    };
    // `action` is the identifier given to the rebinder, `name` names the row's widgets, and
    // `label` is the text the player reads.
    constexpr Action kActions[] = {{"throttle", "Throttle", "GAS"},
                                   {"brake", "Brake", "BRAKE"},
                                   {"left", "Left", "STEER LEFT"},
                                   {"right", "Right", "STEER RIGHT"},
                                   {"horn", "Horn", "HORN"}};
    for (size_t i = 0; i < std::size(kActions); ++i) {
        // The captured index is what Listen receives, and the matching entry is pushed to
        // rebinder.rows in the same pass. Both follow the order of kActions, so index 2 means
        // "left" in each; a row pushed out of order would rebind the wrong action.
        engine::Text& keys = rows.Toggle(kActions[i].name, kActions[i].label, [ref, i] {
            if (ref) ref->Listen(i);
        });
        rebinder.rows.push_back({kActions[i].action, keys});
    }
    rebinder.status = UiBuilder::MakeText("Status", page.transform(), l("SectionStatus"), "");
    return rows.first;
}

}  // namespace

void OptionsSections::AddTo(engine::GameObject& panel, const GameplayLayout& layout) {
    // The lambda refers to the caller's layout, which is enough because the lookup is used only
    // while the pages are built; the click handlers do not capture it.
    AddTo(panel, panel.transform(),
          [&layout](std::string_view n) -> const WidgetLayout& { return layout.Widget(n); });
}

void OptionsSections::AddTo(engine::GameObject& pages, engine::Transform& openers,
                            const SceneLayout& layout) {
    AddTo(pages, openers,
          [&layout](std::string_view n) -> const WidgetLayout& { return layout.Widget(n); });
}

void OptionsSections::AddTo(engine::GameObject& panel, engine::Transform& openers,
                            const Widgets& l) {
    // `titles`, `builders` and kPages are matched by index, so a new page needs an entry at the
    // same position in each, and a SectionOpener place in the layout.
    const char* titles[] = {"DISPLAY", "ACCESSIBILITY", "CONTROLS"};
    engine::Selectable* (*builders[])(const Widgets&, engine::GameObject&) = {
        Display, Accessibility, Controls};
    // The openers first, so that an open page is drawn over them.
    for (size_t i = 0; i < std::size(kPages); ++i) {
        // Layout names count from 1, so index 0 uses "SectionOpener1".
        const std::string opener = "SectionOpener" + std::to_string(i + 1);
        engine::Button& open =
            UiBuilder::MakeButton(std::string("Open") + kPages[i], openers, l(opener), titles[i]);
        open.gameObject().AddComponent<VX_ButtonSoundScript>();
        // The page does not exist yet when its opener is made, so it is looked up by name at the
        // click. A missing panel or page makes the click do nothing.
        open.onClick.Add([p = engine::Ref<engine::GameObject>(panel), name = kPages[i]] {
            if (engine::Transform* page = p ? p->transform().Find(name) : nullptr)
                page->gameObject().SetActive(true);
        });
    }
    for (size_t i = 0; i < std::size(kPages); ++i) {
        engine::GameObject& page = Page(l, panel, kPages[i], titles[i]);
        engine::Selectable* first = builders[i](l, page);
        // The keys work in the page while it is up; the focus starts on its first row.
        page.AddComponent<engine::FocusPanel>().SetDefaultSelected({first});
    }
}

}  // namespace game
