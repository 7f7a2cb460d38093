// GameScriptTarget: what a `--script` drives in the real game — buttons clicked
// by object path and pointers held on objects through the UI system, keys by
// their KeyCode names and the tilt through the input system, the connection
// and the local advert network, and the conditions a script waits for. GameApp gives it to the
// ScriptPlayer.
#pragma once

#include "app/ScriptPlayer.h"

namespace app {

class GameScriptTarget final : public ScriptTarget {
public:
    bool Click(const std::string& path, std::string& why) override;
    bool PointerDown(const std::string& path, std::string& why) override;
    bool PointerUp(const std::string& path, std::string& why) override;
    void KeyDown(const std::string& key) override;
    void KeyUp(const std::string& key) override;
    void SetTilt(float x, float y, float z) override;
    bool Holds(const ScriptCondition& condition) override;
    void AdvanceClock(double seconds) override;
    void SetOnline(bool online) override;
    bool SetAdvertFill(double fill, std::string& why) override;
    bool SetAdvertLatency(double seconds, std::string& why) override;
    void Quit() override;

    /// A key name the input module knows.
    static bool KnownKey(std::string_view name);
};

}  // namespace app
