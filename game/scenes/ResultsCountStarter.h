// ResultsCountStarter: starts the counting figures of the results panel once the
// panel has been up for a moment (its figures are filled in as it appears), so
// each counts up from 0 to what it shows. It stands in for the panel's slide-in
// animations, which hand over to the counting labels themselves.
#pragma once

#include "engine/core/Behaviour.h"

namespace game {

class ResultsCountStarter : public engine::Behaviour {
public:
    /// Real-time seconds after the panel appears.
    float delay = 0.5f;

    void OnEnable() override;

private:
    engine::Sequence StartCounts();
};

}  // namespace game
