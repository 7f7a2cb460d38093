// SettingHandler: the main menu's settings panel — the music volume slider and
// the control mode, confirmed with save or thrown away with cancel. The music
// follows the slider while it moves; save stores what is heard and the chosen
// mode, cancel puts back what was stored. The main menu opens the panel
// through `instance`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Slider;
}  // namespace engine

namespace game {

class SettingHandler : public engine::Behaviour {
public:
    static inline engine::Ref<SettingHandler> instance;

    engine::Ref<engine::Slider> musicSlider;
    engine::Ref<engine::GameObject> settingPanel;

    void ChangeVolumeMenu();
    void SaveSetting();
    void CloseSetting();
    void PanalSwichSound();
    void ClickSound();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace game
