/*
 * Answers the static time queries from the current Runtime's clock, looked up afresh on each call.
 * Clock keeps its running totals as doubles, and the getters narrow them to float only on return.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace engine {
namespace {
const Clock& C() {
    return Runtime::Current().clock();
}
}  // namespace

float Time::deltaTime() {
    const Clock& c = C();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return C().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return C().fixedDeltaTime;
}
float Time::timeScale() {
    return C().timeScale;
}
void Time::SetTimeScale(float scale) {
    // A NaN scale fails the comparison too and becomes 0.
    Runtime::Current().clock().timeScale = scale > 0.0f ? scale : 0.0f;
}
float Time::time() {
    return static_cast<float>(C().time);
}
float Time::unscaledTime() {
    return static_cast<float>(C().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(C().unscaledTime);
}
float Time::timeSinceLevelLoad() {
    // Subtracted as doubles, so a short time keeps its precision when both totals are large.
    return static_cast<float>(C().time - C().levelLoadTime);
}
uint64_t Time::frameCount() {
    return C().frameCount;
}
bool Time::inFixedTimeStep() {
    return C().inFixedStep;
}

}  // namespace engine
