// PlayerPrefsSetter: lives as long as the application runs (the start scene
// holds it). At creation it seeds both level-unlock counters to 1 when they are
// absent; when first active it resets the sound volume to 1.0, so every launch
// starts at full sound while the music volume keeps its saved value.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerPrefsSetter : public engine::Behaviour {
public:
    /// The shared instance; when none is stored, the first one found in the loaded
    /// scenes (possibly none) is stored and returned.
    static PlayerPrefsSetter* Instance();

    void Awake() override;
    void Start() override;

private:
    static engine::Ref<PlayerPrefsSetter> instance_;
};

}  // namespace game
