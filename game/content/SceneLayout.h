// SceneLayout: the widget places of one scene's canvases as a layout file gives
// them — the reference resolution and each named widget's layout. The start-up
// and main-menu scene builders place their widgets from one; the gameplay
// layout reads its widgets with the same reader.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/MathTypes.h"
#include "game/content/WidgetLayout.h"

namespace engine {
class JsonReader;
}

namespace game {

class SceneLayout {
public:
    using WidgetMap = std::map<std::string, WidgetLayout, std::less<>>;

    engine::Vector2 referenceResolution{1920.0f, 1080.0f};
    WidgetMap widgets;

    /// The layout of a named widget; a default one when the file has none.
    const WidgetLayout& Widget(std::string_view name) const;
    bool HasWidget(std::string_view name) const { return widgets.find(name) != widgets.end(); }

    /// Reads "referenceResolution" and "widgets" of the object at `at`.
    bool Read(engine::JsonReader& r, const nlohmann::json& obj, const std::string& at);
    /// Reads every widget of the "widgets" object of `obj` into `out`.
    static bool ReadWidgets(engine::JsonReader& r, const nlohmann::json& obj, const std::string& at,
                            WidgetMap& out);
    /// One widget: anchors, pivot, position, size and the optional font size, colour,
    /// alignment and portrait position.
    static bool ReadWidget(engine::JsonReader& r, const nlohmann::json& w, const std::string& at,
                           WidgetLayout& out);
};

}  // namespace game
