// PersistentObjects: the objects that live for a whole launch, whichever scene
// it starts in — the preference initialiser and the sound manager, and the
// other process-wide services as they join. GameHost makes them before the
// first scene loads, as the start scene would; a scene that makes its own copy
// of one (the gameplay scene's sound manager) finds the launch's and lets its
// copy go. Each object is one function in the list in PersistentObjects.cpp.
#pragma once

namespace game {

class GameData;

using PersistentObject = void (*)(const GameData& data);

class PersistentObjects {
public:
    /// Makes every object of the list, in order.
    static void Create(const GameData& data);

    static void Preferences(const GameData& data);
    /// The sound manager with its music, effects and jingle sources.
    static void Sound(const GameData& data);
    /// The analytics logger, which starts the service's dependency check.
    static void Analytics(const GameData& data);
};

}  // namespace game
