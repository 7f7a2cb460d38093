// FPSDebug: the frame-time overlay. One text shows the last frame's time and
// rate ("16.6 msf\n(60 FPS)"), refreshed about once a second; another the
// smoothed rate every frame. Only one overlay lives: a later one removes its
// own object. The overlay's object is made over every scene by the game host
// (shown with F3 or --fps-overlay). Its texts are rewritten in reused buffers,
// so it adds no allocation to a steady frame.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class FPSDebug : public engine::Behaviour {
public:
    static constexpr const char* DISPLAY_TEXT_FORMAT = "{0} msf\n({1} FPS)";
    static constexpr const char* MSF_FORMAT = "#.#";
    static constexpr float MS_PER_SEC = 1000.0f;
    /// The largest smoothed rate shown.
    static constexpr double kMaxShownRate = 99999.0;

    static inline engine::Ref<FPSDebug> instanceRef;

    std::string fps_s;
    float fps = 60.0f;
    /// Seconds until the next refresh of MsText_.
    float update_timer = 0.5f;
    engine::Ref<engine::Text> MsText_;
    engine::Ref<engine::Text> fpsText;
    /// The smoothed frame time, scaled seconds.
    float deltaTime = 0.0f;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

    /// DISPLAY_TEXT_FORMAT filled with a frame of `frameSeconds` (real time), into `out`.
    static void FormatFrame(float frameSeconds, std::string& out);

private:
    std::string rate_;
};

}  // namespace game
