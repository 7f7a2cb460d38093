// GhostRider: the best run of this mode and level, ridden again beside the
// player as a translucent bike played from its kept places (it touches
// nothing: it has no collider and no body), and the HUD's gap to it,
// "+1.2 s / −35 m": how much later the player reaches where the ghost is, and
// how far ahead (+) or behind (−) of it the player rides. Both keep to the
// run's scaled time from its start, so pauses and the revive offer hold the
// ghost too. The player can switch it off (`showGhost` of the desktop
// settings); a run of another mode or level, or with no best kept yet, has none.
// The gameplay scene's ghost area makes it and its HUD text; the GHOST button
// of the options' DISPLAY page switches it.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/state/ReplayFile.h"

namespace engine {
class GameObject;
class Prefab;
class Text;
}  // namespace engine

namespace game {

struct GhostSettings;

class GhostRider : public engine::Behaviour {
public:
    /// The ghost of the run being ridden, if any.
    static GhostRider* Current() { return current_.get(); }

    /// The places the ghost rides through.
    ReplayFile::Track track;
    /// The gap's text on the HUD.
    engine::Ref<engine::Text> gap;
    /// The translucent model (a child), shown while the ghost rides.
    engine::Ref<engine::GameObject> model;
    /// Metres along the road within which the ghost, level with the rider (within
    /// hideBeside across it), is not drawn.
    float hideWithin = 3.0f;
    float hideBeside = 1.5f;

    /// Builds the ghost's model under this object from a bike's template: every
    /// visible part of it, in translucent colours, without anything else.
    void BuildModel(const engine::Prefab& bike, const GhostSettings& settings);

    /// Shows or hides the ghost and its gap (the setting's button).
    void SetShown(bool shown);
    bool shown() const { return shown_; }

    /// Where the ghost is `t` seconds into the run (its last place after its end).
    ReplayFile::Position PlaceAt(double t) const;
    /// Seconds into its run at which the ghost reached `z`; negative when it never did.
    double TimeAt(float z);
    /// The gap's text for a player `seconds` later than the ghost and `metres` ahead of
    /// it, as "+1.2 s / −35 m" (with a true minus); without a time, the metres alone.
    static void FormatGap(double seconds, bool haveTime, float metres, std::string& out);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(bool riding);

    static inline engine::Ref<GhostRider> current_;
    bool shown_ = true;
    size_t cursor_ = 0;
    std::string text_;
};

}  // namespace game
