/*
 * Copies the scene's isActive switch to the static Logger before asking for the file, then
 * compares where a single touch began with where it ended.
 */
#include "game/util/LogSettings.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "game/util/Logger.h"

namespace game {

void LogSettings::Awake() {
    QO_Logger::Logger::IsActivated = isActive;
    QO_Logger::Logger::CreateFileIfMissing();
}

void LogSettings::Start() {
    _dragDistance = static_cast<float>(engine::Screen::height() * 15 / 100);
}

void LogSettings::Update() {
    // Frames with no touch or with several are skipped whole, leaving _fp and _lp as they were.
    if (engine::Input::touchCount() != 1) return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    const engine::Vector3 position(touch.position, 0.0f);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            _fp = position;
            _lp = position;
            break;
        case engine::TouchPhase::Moved:
            _lp = position;
            break;
        case engine::TouchPhase::Ended:
            _lp = position;
            // Each axis is tested alone: with a limit of 150, a move of 140 by 140 still counts as
            // a tap.
            if (std::abs(_lp.x - _fp.x) <= _dragDistance &&
                std::abs(_lp.y - _fp.y) <= _dragDistance)
                engine::Log::Info("Tap");
            break;
        default:
            break;
    }
}

}  // namespace game
