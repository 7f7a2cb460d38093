// A canvas and widget builders shared by the UI tests, on a fixed screen size
// that is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace engine::testing {

class UiTestScene : public ::testing::Test {
protected:
    UiTestScene() : savedWidth_(Screen::width()), savedHeight_(Screen::height()) {
        Screen::SetSize(1920, 1080);
    }
    ~UiTestScene() override { Screen::SetSize(savedWidth_, savedHeight_); }

    GameObject& MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        GameObject& go = GameObject::Create(name);
        go.AddComponent<RectTransform>();
        go.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
        return go;
    }

    /// A centre-anchored rectangle with an Image, `pos` from the parent's centre.
    GameObject& Box(const char* name, GameObject& parent, Vector2 pos, Vector2 size) {
        GameObject& go = GameObject::Create(name, &parent.transform());
        go.AddComponent<RectTransform>().Set(Vector2(0.5f), Vector2(0.5f), Vector2(0.5f), pos,
                                             size);
        go.AddComponent<Image>();
        return go;
    }

    void Frame() { rt.Tick(1.0 / 60.0); }
    /// A pointer down in one frame and up in the next.
    void Tap(Vector2 p, int id = 0) {
        input.PointerDown(id, p);
        Frame();
        input.PointerUp(id, p);
        Frame();
    }

private:
    int savedWidth_;
    int savedHeight_;

protected:
    Runtime rt;
    InputSystem input;
    UISystem ui;
};

}  // namespace engine::testing
