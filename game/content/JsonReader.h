// JsonReader: the content loaders read their asset files with the engine's
// reader (engine/core/JsonReader.h); this is its name in the game's namespace.
#pragma once

#include "engine/core/JsonReader.h"

namespace game {

using JsonReader = engine::JsonReader;

}  // namespace game
