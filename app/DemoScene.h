// DemoScene: a small scene of the executable's own — a few objects that drift
// with the seeded random source — run while the game registers no scenes.
#pragma once

namespace app {

class DemoScene {
public:
    static void Register(int buildIndex);
};

}  // namespace app
