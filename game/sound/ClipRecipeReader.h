// ClipRecipeReader: turns the text of assets/audio/clips.json into clip
// recipes, checking every value (kinds, ranges, unknown keys, note names,
// bar lengths of the note patterns). The first problem found stops it and is
// reported as "<file>: <place>: <problem>", the place a JSON pointer such as
// /clips/3/layers/0/attack, or "line L, column C" for text that is not JSON.
// SoundBank uses it.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/sound/ClipRecipe.h"

namespace game {

struct ClipSet {
    int sampleRate = 44100;
    std::vector<ClipRecipe> clips;
};

class ClipRecipeReader {
public:
    static std::variant<ClipSet, std::string> Read(std::string_view json,
                                                   std::string_view fileName);

    /// Hz of a note name such as "A4" (440), "C#5" or "Eb3"; 0 when it is not one.
    static float NoteFrequency(std::string_view name);
};

}  // namespace game
