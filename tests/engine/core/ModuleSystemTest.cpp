// A module's system object: registered with the Runtime while it lives, the
// newest one current, and safe to destroy after its Runtime.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ModuleSystem.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

class Probe final : public ModuleSystem<Probe> {
public:
    explicit Probe(int& frames) : ModuleSystem(this), frames_(frames) {}
    void BeginFrame() override { ++frames_; }
    using ModuleSystem::replacedAnother;
    using ModuleSystem::runtime;

private:
    int& frames_;
};

TEST(ModuleSystem, TakesPartInFramesWhileItLivesAndTheNewestIsCurrent) {
    int first = 0;
    int second = 0;
    Runtime rt;
    {
        Probe a(first);
        EXPECT_EQ(Probe::Current(), &a);
        EXPECT_EQ(a.runtime(), &rt);
        EXPECT_FALSE(a.replacedAnother());
        rt.Tick(0.02);
        {
            Probe b(second);
            EXPECT_TRUE(b.replacedAnother());
            EXPECT_EQ(Probe::Current(), &b);
            rt.Tick(0.02);
        }
        EXPECT_EQ(Probe::Current(), nullptr);  // the older one does not come back
        rt.Tick(0.02);
    }
    rt.Tick(0.02);  // neither is called once gone
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 1);
}

TEST(ModuleSystem, OutlivesItsRuntimeOrHasNone) {
    int frames = 0;
    std::unique_ptr<Probe> kept;
    {
        Runtime rt;
        kept = std::make_unique<Probe>(frames);
    }
    kept.reset();  // must not reach into the Runtime that is gone
    EXPECT_EQ(Probe::Current(), nullptr);

    Probe alone(frames);
    EXPECT_EQ(alone.runtime(), nullptr);
    EXPECT_EQ(Probe::Current(), &alone);
}

}  // namespace
}  // namespace engine
