#include "game/util/FPSDebug.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/NumberFormat.h"
#include "engine/ui/Text.h"

namespace {

// Writes a whole number into `out`, reusing its buffer.
void WholeNumber(double value, std::string& out) {
    char digits[32];
    const auto r = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value));
    out.assign(digits, r.ptr);
}

// `format` with "{0}" and "{1}" replaced, into `out`.
void Fill(std::string_view format, std::string_view first, std::string_view second,
          std::string& out) {
    out.clear();
    for (size_t i = 0; i < format.size(); ++i) {
        if (format.compare(i, 3, "{0}") == 0) {
            out.append(first);
            i += 2;
        } else if (format.compare(i, 3, "{1}") == 0) {
            out.append(second);
            i += 2;
        } else {
            out.push_back(format[i]);
        }
    }
}

}  // namespace

namespace game {

void FPSDebug::Awake() {
    if (FPSDebug* other = instanceRef.get(); other && other != this) {
        engine::World::Destroy(gameObject());
        return;
    }
    instanceRef = this;
    // Room for the longest texts, so that no refresh grows a buffer.
    fps_s.reserve(64);
    rate_.reserve(32);
}

void FPSDebug::Update() {
    deltaTime += (engine::Time::deltaTime() - deltaTime) * 0.1f;
    if (engine::Text* t = fpsText.get(); t && deltaTime > 0.0f) {
        // While the game stands still the smoothed scaled time tends to 0 and the
        // rate without bound; the text stops at kMaxShownRate.
        WholeNumber(std::min(std::ceil(1.0 / deltaTime), kMaxShownRate), rate_);
        t->SetText(rate_);
    }
}

void FPSDebug::LateUpdate() {
    engine::Text* text = MsText_.get();
    if (!text) return;
    if (update_timer > 0.0f) {
        update_timer -= engine::Time::unscaledDeltaTime();
        return;
    }
    update_timer = 1.0f;
    const float frame = engine::Time::unscaledDeltaTime();
    if (frame <= 0.0f) return;
    fps = 1.0f / frame;
    FormatFrame(frame, fps_s);
    text->SetText(fps_s);
}

void FPSDebug::FormatFrame(float frameSeconds, std::string& out) {
    thread_local std::string ms;
    thread_local std::string rate;
    const float perSecond = 1.0f / frameSeconds;
    engine::NumberFormat::Format(MS_PER_SEC / perSecond, MSF_FORMAT, ms);
    WholeNumber(engine::NumberFormat::RoundHalfToEven(perSecond), rate);
    Fill(DISPLAY_TEXT_FORMAT, ms, rate, out);
}

}  // namespace game
