// ReadWidgetLayout: reads one widget's place from a layout file (anchors,
// pivot, position, size, and optionally font size, colour, text alignment and
// a portrait position). The gameplay layout and the advert settings read
// their widgets with it.
#pragma once

#include <string>

#include "engine/core/JsonReader.h"
#include "game/content/WidgetLayout.h"

namespace game {

bool ReadWidgetLayout(engine::JsonReader& r, const engine::JsonReader::Json& w,
                      const std::string& at, WidgetLayout& out);

}  // namespace game
