// The ghost of the best run: where it is at a moment of the run, when it reached
// a place on the road, and how the gap to it reads on the HUD.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/GhostRider.h"

namespace game {
namespace {

TEST(GhostRider, GapReadsAsTimeAndMetresWithTrueSigns) {
    struct Case {
        double seconds;
        bool haveTime;
        float metres;
        const char* reads;
    };
    const Case cases[] = {
        {1.2, true, -35.0f, "+1.2 s / \u221235 m"},   // behind: later, and short of it
        {-0.84, true, 20.4f, "\u22120.8 s / +20 m"},  // ahead
        {0.04, true, -0.4f, "+0.0 s / +0 m"},         // level: no minus on a zero
        {-0.04, true, 0.0f, "+0.0 s / +0 m"},
        {12.35, true, -1234.6f, "+12.4 s / \u22121235 m"},
        {0.0, false, 48.0f, "+48 m"},  // past where the ghost ever got: no time to give
    };
    std::string out;
    for (const Case& c : cases) {
        GhostRider::FormatGap(c.seconds, c.haveTime, c.metres, out);
        EXPECT_EQ(out, c.reads) << c.seconds << " " << c.metres;
    }
}

TEST(GhostRider, FollowsItsPlacesInTimeAndFindsWhenItReachedAPlace) {
    engine::Runtime rt;
    GhostRider& ghost = engine::GameObject::Create("Ghost").AddComponent<GhostRider>();
    // 10 m a sample, 0.1 s apart, with a stop (a crash) at 20 m before it rode on.
    ghost.track.sampleSeconds = 0.1f;
    ghost.track.positions = {{0, 0, 0}, {1, 0, 10}, {2, 0, 20}, {2, 0, 20}, {2, 0, 30}};

    const auto z = [&](double t) { return ghost.PlaceAt(t).z; };
    EXPECT_FLOAT_EQ(z(0.0), 0.0f);
    EXPECT_FLOAT_EQ(z(0.05), 5.0f);
    EXPECT_FLOAT_EQ(ghost.PlaceAt(0.15).x, 1.5f);
    EXPECT_FLOAT_EQ(z(-1.0), 0.0f);  // before the start: where it started
    EXPECT_FLOAT_EQ(z(9.0), 30.0f);  // after its end: where it ended

    EXPECT_NEAR(ghost.TimeAt(0.0f), 0.0, 1e-6);
    EXPECT_NEAR(ghost.TimeAt(15.0f), 0.15, 1e-6);
    EXPECT_NEAR(ghost.TimeAt(25.0f), 0.35, 1e-6);  // the stop counts: it got there later
    EXPECT_NEAR(ghost.TimeAt(5.0f), 0.05, 1e-6);   // the player may fall back too
    EXPECT_NEAR(ghost.TimeAt(30.0f), 0.4, 1e-6);
    EXPECT_LT(ghost.TimeAt(31.0f), 0.0);  // never got that far
    EXPECT_NEAR(ghost.TimeAt(-3.0f), 0.0, 1e-6);
}

}  // namespace
}  // namespace game
