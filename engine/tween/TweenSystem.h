// TweenSystem: runs the tweens (after Update and the resumed timed sequences)
// from a pool of slots, so starting a tween in a steady-state frame does not
// allocate once the pool has grown to the game's peak. Whoever builds the
// engine makes one; while it lives it is TweenSystem::Current() and the Tween
// facade starts tweens on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ModuleSystem.h"
#include "engine/core/Object.h"
#include "engine/core/SmallFunction.h"
#include "engine/math/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class TweenSystem final : public ModuleSystem<TweenSystem> {
public:
    /// What a tween drives.
    enum class Property : uint8_t {
        Position,
        LocalPosition,
        Scale,
        LocalEuler,    // to the end angles, each axis the short way round
        LocalEulerBy,  // by the end angles
        AnchoredPosition,
        GraphicColor,
        GraphicAlpha,
        GroupAlpha,
        Value,
        Call,
    };

    /// Registers with the current Runtime and becomes Current(); `capacity` slots are
    /// made at once.
    explicit TweenSystem(int capacity = 64);
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    /// Starts a tween of `property` on `target` towards `end` (the unused channels
    /// ignored). `from` is taken from the target when the tween begins to move,
    /// unless `fromGiven`. The Tween facade is the friendly way in.
    TweenHandle Start(Property property, const Object* target, Vector4 end, float duration,
                      Vector4 from = Vector4(0.0f), bool fromGiven = false);
    /// The setter of a Value tween.
    void SetSetter(TweenHandle h, SmallFunction<void(float)> setter);

    int Kill(const Object& target, bool complete);
    bool IsTweening(const Object& target) const;
    void KillAll();
    /// Tweens that exist (running, paused or waiting).
    int activeCount() const { return active_; }

    void AfterUpdate() override;

private:
    friend class TweenHandle;

    struct Slot {
        SmallFunction<void()> onComplete;
        SmallFunction<void(float)> setter;
        Vector4 from{0.0f};
        Vector4 to{0.0f};
        ObjectId target;
        ObjectId link;
        float duration = 0.0f;
        float delay = 0.0f;
        float elapsed = 0.0f;  // seconds since the delay ended, within the current loop
        float waited = 0.0f;   // seconds of delay so far
        uint64_t startFrame = 0;
        uint32_t generation = 0;
        int loops = 1;
        int loopsDone = 0;
        Property property = Property::Call;
        Ease ease = Ease::Linear;
        LoopType loopType = LoopType::Restart;
        bool used = false;
        bool unscaled = false;
        bool paused = false;
        bool begun = false;
        bool hasTarget = false;
        bool hasLink = false;
        bool fromGiven = false;
    };

    Slot* Resolve(TweenHandle h);
    const Slot* Resolve(TweenHandle h) const;
    /// False when the target is gone (the tween must end silently).
    bool Begin(Slot& s);
    void Apply(uint32_t index, float easedT);
    /// The slot still holds the tween of that generation (game code ran meanwhile).
    bool Alive(uint32_t index, uint32_t generation) const;
    /// The eased fraction the tween ends on (0 after a backward yoyo loop).
    static float EndFraction(const Slot& s);
    void Advance(uint32_t index);
    void KillSlot(uint32_t index, bool complete);
    void Finish(uint32_t index, bool callComplete);
    void Release(uint32_t index);

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    uint32_t nextGeneration_ = 1;
    int active_ = 0;
};

}  // namespace engine
