/*
 * Turns one scene's layout file into a map of widget layouts and looks them up by name. Read fills
 * the reference resolution, then ReadWidgets walks the "widgets" object and hands each member to
 * ReadWidget. A failed read returns false up the chain, and widgets stored before it stay in the
 * map.
 */
#include "game/content/SceneLayout.h"

#include "engine/core/JsonReader.h"

namespace game {

using Json = engine::JsonReader::Json;

const WidgetLayout& SceneLayout::Widget(std::string_view name) const {
    // Static, so the reference returned for an unknown name outlives the call.
    static const WidgetLayout kDefault{};
    auto it = widgets.find(name);
    return it == widgets.end() ? kDefault : it->second;
}

bool SceneLayout::Read(engine::JsonReader& r, const Json& obj, const std::string& at) {
    return r.Vec2(obj, at, "referenceResolution", referenceResolution) &&
           ReadWidgets(r, obj, at, widgets);
}

bool SceneLayout::ReadWidgets(engine::JsonReader& r, const Json& obj, const std::string& at,
                              WidgetMap& out) {
    const Json* list = nullptr;
    if (!r.Object(obj, at, "widgets", list)) return false;
    const std::string place = engine::JsonReader::Place(at, "widgets");
    return engine::JsonReader::Members(*list, [&](const std::string& name, const Json& w) {
        // A fresh layout for each widget, so optional values left out of the file can't carry over
        // from the previous one.
        WidgetLayout layout;
        if (!ReadWidget(r, w, engine::JsonReader::Place(place, name), layout)) return false;
        // emplace doesn't replace: a name already in `out` keeps its earlier layout.
        out.emplace(name, layout);
        return true;
    });
}

bool SceneLayout::ReadWidget(engine::JsonReader& r, const Json& w, const std::string& at,
                             WidgetLayout& out) {
    std::string align = "center";
    if (!r.Vec2(w, at, "anchorMin", out.anchorMin) || !r.Vec2(w, at, "anchorMax", out.anchorMax) ||
        !r.Vec2(w, at, "pivot", out.pivot) || !r.Vec2(w, at, "position", out.position) ||
        !r.Vec2(w, at, "size", out.size) ||
        !r.OptionalInt(w, at, "fontSize", out.fontSize, 1, 400) ||
        !r.OptionalColour(w, at, "color", out.color) || !r.OptionalString(w, at, "align", align) ||
        !r.OptionalBool(w, at, "occludesScene", out.occludesScene)) {
        return false;
    }
    // "center" writes nothing here: it relies on `out` arriving with its default alignment, as
    // ReadWidgets passes it.
    if (align == "left") {
        out.align = WidgetLayout::Align::Left;
    } else if (align == "right") {
        out.align = WidgetLayout::Align::Right;
    } else if (align != "center") {
        return r.Fail(at + "/align", "is not one of left, center, right");
    }
    if (engine::JsonReader::Has(w, "portraitPosition")) {
        out.hasPortraitPosition = true;
        return r.Vec2(w, at, "portraitPosition", out.portraitPosition);
    }
    return true;
}

}  // namespace game
