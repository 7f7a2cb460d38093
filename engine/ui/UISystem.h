// UISystem: routes the input's pointers to the UI and lays the canvases out.
// Whoever builds the engine makes one after the InputSystem; while it lives it
// is UISystem::Current().
//
// Each frame start (after the input is applied) it lays out every root canvas,
// refreshes the widgets' state tints, and then for every pointer:
//   - hit tests the graphics under it, top-most first (later siblings and
//     higher canvases first), skipping inactive objects, disabled components,
//     graphics that are not raycast targets, graphics under a canvas group
//     that blocks no raycasts, and the graphics of a button or slider that
//     cannot be operated (disabled, not interactable, or under a group that is
//     not interactable): the pointer reaches what lies beneath them;
//   - sends pointer down to the nearest receiver from the hit object upwards,
//     pointer up to that same receiver when the pointer lifts, and a click when
//     it lifts over the receiver it went down on;
//   - tracks enter and exit of the receiver under a held pointer as it moves,
//     and drags.
// Then the keyboard navigation moves and presses the focus on the panels.
// The command-line script clicks buttons by object path with Click and
// ClickPath, and holds pointers on objects with PointerDownOn / PointerUpOn.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ModuleSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/ui/KeyboardNavigation.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

class UISystem final : public ModuleSystem<UISystem> {
public:
    /// Registers with the current Runtime and becomes Current().
    UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    /// Clicks the object's button (and every other click receiver on it) as a
    /// pointer would. Refused, with a log line saying why and `why` set, when the
    /// object is inactive, has no click receiver, or its button is not interactable.
    bool Click(GameObject& object, std::string* why = nullptr);
    /// The same for an object named by its path ("Canvas/Pause/Resume"); inactive
    /// objects are found too, so the refusal can say that they are inactive.
    bool ClickPath(std::string_view path, std::string* why = nullptr);
    /// Puts a pointer down at the centre of the object's screen rectangle (fed to the
    /// InputSystem, so it takes effect next frame and hits whatever lies on top there),
    /// and lifts it again. Each path holds its own pointer id, so several can be held.
    bool PointerDownOn(std::string_view path, std::string* why = nullptr);
    bool PointerUpOn(std::string_view path, std::string* why = nullptr);

    /// The object with this path in the loaded scenes, active or not (null when none).
    static GameObject* FindByPath(std::string_view path);

    /// The top-most graphic that the pointer can hit at a screen point, or null.
    Graphic* Raycast(Vector2 screenPoint) const;
    /// Every visible graphic in draw order (bottom first): root canvases by sorting
    /// order, then hierarchy order. The UI renderer draws this list.
    void CollectDrawList(std::vector<Graphic*>& out) const;
    /// Root canvases in draw order.
    void CollectCanvases(std::vector<Canvas*>& out) const;

    /// Pixels a held pointer must move before a drag begins.
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    /// The keyboard's and game pad's focus on the panels that are up.
    KeyboardNavigation& navigation() { return navigation_; }
    const KeyboardNavigation& navigation() const { return navigation_; }

    void BeginFrame() override;

private:
    friend class Canvas;

    struct PointerState {
        int id = 0;
        bool active = false;
        bool seen = false;  // still present in this frame's touches
        Ref<GameObject> press;
        Ref<GameObject> hover;
        Ref<GameObject> drag;
        bool dragging = false;
        bool clickable = false;
        PointerEventData data;
    };

    void LayoutAll();
    void RoutePointers();
    void PointerBegan(PointerState& s);
    void PointerMoved(PointerState& s);
    void PointerEnded(PointerState& s, bool canceled);
    void UpdateHover(PointerState& s, GameObject* hit);
    GameObject* HitObject(Vector2 point) const;
    PointerState& StateFor(int id);

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<PointerState> pointers_;
    mutable std::vector<Canvas*> canvasScratch_;
    mutable std::vector<Graphic*> graphicScratch_;
    std::vector<std::pair<std::string, int>> scriptPointers_;
    int nextScriptPointer_ = 1000;
    float dragThreshold_ = 10.0f;
    KeyboardNavigation navigation_{*this};
};

}  // namespace engine
