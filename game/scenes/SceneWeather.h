// SceneWeather: how the level's time of day and weather sit on the road — the
// street lamps' light, snow on the verges and a grey road, or a dark wet road
// that shines. The lighting area applies it to the road templates while it
// builds the scene and puts one on the sun, which applies it once more in the
// first frame to the road pool's copies (built afresh from the templates'
// prefabs when the pool starts).
#pragma once

#include "engine/core/Behaviour.h"
#include "game/content/LightingTable.h"

namespace game {

class SceneWeather : public engine::Behaviour {
public:
    TimeOfDayLighting lighting;

    /// Sets every street lamp, verge and asphalt of the loaded scenes.
    static void Apply(const TimeOfDayLighting& t);

    void LateUpdate() override;
};

}  // namespace game
