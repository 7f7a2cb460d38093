// The settings and the sound manager: music volume and control mode saved
// versus cancelled, the graphics buttons' tint, the sound manager's jingle,
// mute and resume, the pause menu's sound slider, and a click without a main
// camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/CapturingLogSink.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/VX_GamePlay_Handler.h"
#include "game/menus/SettingHandler.h"
#include "game/menus/VX_ButtonSoundScript.h"
#include "game/menus/VX_ControllerType_Handler.h"
#include "game/menus/VX_GraphicsLevel_Handler.h"
#include "game/menus/VolumeHandler.h"
#include "game/menus/musicScript.h"
#include "game/sound/SoundManager.h"
#include "game/state/PrefKeys.h"
#include "sdk/vehicle/VehiclePhysics.h"

namespace game {
namespace {

using Scheme = sdk::VehicleSettings::MobileController;

// Checks that the settings menu, the pause menu's volume slider, the graphics buttons and the
// sound scripts agree with the stored preferences and with what is heard. Each test gets an
// emptied store of its own, a runtime, a vehicle and a small hand-built scene. SetUp wires the
// scene but runs no frame, so a test can store preferences or add objects before its first Tick
// starts the components. The tests then call the handlers directly, as buttons and sliders would.
class Settings : public ::testing::Test {
protected:
    engine::CapturingLogSink log;
    // The test's name is part of the path, so different tests do not share preferences. Leftovers
    // of an earlier run are deleted before the store opens the directory; members are built in
    // declaration order, so dir has to stay above store.
    std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() /
                 (std::string("lanesplit-settings-") +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(d);
        return d;
    }();
    engine::PreferenceStore store{dir};
    engine::Runtime rt;
    sdk::VehiclePhysics vehicle;
    SoundManager* sound = nullptr;
    engine::AudioSource* music = nullptr;
    SettingHandler* settings = nullptr;
    engine::Slider* slider = nullptr;
    engine::GameObject* panel = nullptr;

    void SetUp() override {
        engine::GameObject& go = engine::GameObject::Create("SoundManager");
        music = &engine::GameObject::Create("Music", &go.transform())
                     .AddComponent<engine::AudioSource>();
        music->playOnAwake = false;
        sound = &go.AddComponent<SoundManager>();
        sound->bgmSource = music;
        panel = &engine::GameObject::Create("SettingPanel");
        engine::GameObject& s = engine::GameObject::Create("MusicSlider", &panel->transform());
        s.AddComponent<engine::RectTransform>();
        slider = &s.AddComponent<engine::Slider>();
        settings = &panel->AddComponent<SettingHandler>();
        settings->musicSlider = slider;
        // The handler sits on the very panel it closes, so its own object is inactive after a save
        // or cancel. The last part of the first test still calls it in that state.
        settings->settingPanel = *panel;
    }

    // The mode is assigned after the component is added, so Refresh is called by hand to bring the
    // mark in line with the scheme in use. Callers can then read the mark without running a frame.
    VX_ControllerType_Handler& ModeButton(VX_ControllerType_Handler::controllerType type) {
        engine::GameObject& go = engine::GameObject::Create("Mode");
        for (const char* child : {"Icon", "Label", "InUse"})
            engine::GameObject::Create(child, &go.transform());
        auto& button = go.AddComponent<VX_ControllerType_Handler>();
        button._controllerType = type;
        button.Refresh();
        return button;
    }
    // Index 2 is InUse, the third child ModeButton creates; reordering the children would make
    // this read another object.
    static bool Marked(const VX_ControllerType_Handler& b) {
        return b.transform().GetChild(2)->gameObject().activeSelf();
    }
};

TEST_F(Settings, SaveStoresWhatIsHeardAndCancelPutsBackWhatWasStored) {
    // Stored before the first Tick, which is when the slider and the source pick it up. 0.8
    // differs from the full volume used when nothing is stored, so a default cannot pass for it.
    PrefKeys::musicVolume.Set(0.8f);
    rt.Tick(0.02);
    EXPECT_FLOAT_EQ(slider->value(), 0.8f);
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    auto& keys = ModeButton(VX_ControllerType_Handler::controllerType::keypad);
    auto& tilt = ModeButton(VX_ControllerType_Handler::controllerType::accelerometer);
    EXPECT_TRUE(Marked(keys));
    EXPECT_FALSE(Marked(tilt));

    // Cancel: the music goes back to the stored volume and the stored mode returns.
    slider->SetValue(0.3f);
    // Carries 0.3 to the music source but not to the store, which is why cancelling can still find
    // 0.8.
    settings->ChangeVolumeMenu();
    EXPECT_FLOAT_EQ(music->volume, 0.3f);
    // A mode click acts on the vehicle at once and moves the mark on both buttons. Storing the
    // choice is left to SaveSetting.
    tilt.OnClick();
    EXPECT_EQ(vehicle.settings.mobileController, Scheme::Gyro);
    EXPECT_TRUE(Marked(tilt));
    EXPECT_FALSE(Marked(keys));
    settings->CloseSetting();
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_FLOAT_EQ(PrefKeys::musicVolume.Get(), 0.8f);
    EXPECT_EQ(vehicle.settings.mobileController, Scheme::TouchScreen);
    EXPECT_EQ(PrefKeys::ControllerType.Get(), 0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(slider->value(), 0.3f);  // the slider keeps where it was moved

    // Save: what is heard and the chosen mode are stored.
    panel->SetActive(true);
    slider->SetValue(0.4f);
    settings->ChangeVolumeMenu();
    tilt.OnClick();
    settings->SaveSetting();
    EXPECT_FLOAT_EQ(PrefKeys::musicVolume.Get(), 0.4f);
    EXPECT_EQ(PrefKeys::ControllerType.Get(), 1);
    EXPECT_FALSE(panel->activeSelf());

    // Schemes other than keys and tilt are neither stored nor applied.
    vehicle.settings.mobileController = Scheme::Joystick;
    settings->SaveSetting();
    EXPECT_EQ(PrefKeys::ControllerType.Get(), 1);
    PrefKeys::ControllerType.Set(3);
    settings->CloseSetting();
    EXPECT_EQ(vehicle.settings.mobileController, Scheme::Joystick);
}

TEST_F(Settings, NothingStoredMeansFullMusicVolume) {
    rt.Tick(0.02);
    EXPECT_FLOAT_EQ(PrefKeys::musicVolume.Get(), 1.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
}

TEST_F(Settings, ThePauseMenusSoundSliderStoresItsVolumeForTheRun) {
    auto& controller = engine::GameObject::Create("Controller").AddComponent<VX_GamePlay_Handler>();
    engine::GameObject& go = engine::GameObject::Create("SoundSlider");
    go.AddComponent<engine::RectTransform>();
    auto& soundSlider = go.AddComponent<engine::Slider>();
    // Set away from full, so the 1.0 seen after the Tick must come from the handler's start-up and
    // not from a slider that was full already.
    soundSlider.SetValue(0.2f);
    auto& volume = go.AddComponent<VolumeHandler>();
    volume.volumeSlider = soundSlider;
    rt.Tick(0.02);
    // Nothing stored: full volume, on the slider and for the run.
    EXPECT_FLOAT_EQ(PrefKeys::soundVolume.Get(), 1.0f);
    EXPECT_FLOAT_EQ(soundSlider.value(), 1.0f);
    EXPECT_FLOAT_EQ(controller.currentSliderSoundValue, 1.0f);
    soundSlider.SetValue(0.35f);
    volume.ChangeVolume();
    EXPECT_FLOAT_EQ(PrefKeys::soundVolume.Get(), 0.35f);
    EXPECT_FLOAT_EQ(controller.currentSliderSoundValue, 0.35f);
}

TEST_F(Settings, OnlyTheGraphicsButtonOfTheLevelInUseIsTinted) {
    engine::QualitySettings quality;
    // Without the trailing return type the lambda would return a copy of the component, not the
    // one attached to the object.
    auto button = [](VX_GraphicsLevel_Handler::graphicsLevel level) -> VX_GraphicsLevel_Handler& {
        engine::GameObject& go = engine::GameObject::Create("Graphics");
        go.AddComponent<engine::RectTransform>();
        // Red 0.2 therefore means untinted. After the second click low must go from 0.667 back to
        // 0.2, so the handler has to bring back the button's own colour and not a fixed white.
        go.AddComponent<engine::Image>().SetColor({0.2f, 0.3f, 0.5f, 1.0f});
        go.AddComponent<engine::Button>();
        auto& h = go.AddComponent<VX_GraphicsLevel_Handler>();
        h._graphicsLevel = level;
        return h;
    };
    auto& low = button(VX_GraphicsLevel_Handler::graphicsLevel::Low);
    auto& high = button(VX_GraphicsLevel_Handler::graphicsLevel::High);
    low.OnClick();
    rt.Tick(0.02);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 0);
    const auto colour = [](const VX_GraphicsLevel_Handler& h) {
        return h.gameObject().GetComponent<engine::Image>()->color();
    };
    EXPECT_FLOAT_EQ(colour(low).r, 0.667f);
    EXPECT_FLOAT_EQ(colour(high).r, 0.2f);
    high.OnClick();
    rt.Tick(0.02);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 2);
    EXPECT_FLOAT_EQ(colour(low).r, 0.2f);
    EXPECT_FLOAT_EQ(colour(high).g, 1.0f);
}

TEST_F(Settings, JingleMuteAndResume) {
    engine::GameObject& jingle = engine::GameObject::Create("Jingle", &sound->transform());
    sound->otherSource = &jingle.AddComponent<engine::AudioSource>();
    sound->winClip = engine::AudioClip::Create("Win", 1, 8000, std::vector<float>(800, 0.1f));
    rt.Tick(0.02);
    sound->PlayWinSound();
    EXPECT_TRUE(sound->otherSource->loop);
    EXPECT_FLOAT_EQ(sound->otherSource->volume, 0.5f);
    EXPECT_TRUE(sound->otherSource->isPlaying());

    sound->ResumeSounds();  // nothing muted yet: nothing happens
    EXPECT_FALSE(music->mute);
    sound->StopSounds();
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(sound->otherSource->mute);
    // Destroyed while muted, with a frame for the removal to take effect, so that ResumeSounds
    // meets a source that no longer exists among those it muted.
    engine::World::Destroy(jingle);
    rt.Tick(0.02);
    sound->ResumeSounds();  // a source gone meanwhile is skipped
    EXPECT_FALSE(music->mute);

    // A second sound manager removes itself.
    engine::GameObject& copy = engine::GameObject::Create("SoundManager2");
    copy.AddComponent<SoundManager>();
    rt.Tick(0.02);
    EXPECT_EQ(SoundManager::instance.get(), sound);
}

TEST_F(Settings, MusicSwitchAndASilentClickWithoutACamera) {
    engine::GameObject& musicObject = engine::GameObject::Create("MusicObject");
    auto& toggle = engine::GameObject::Create("MusicButton").AddComponent<musicScript>();
    toggle.music = musicObject;
    toggle.musicOnOff();
    EXPECT_FALSE(musicObject.activeSelf());
    toggle.musicOnOff();
    EXPECT_TRUE(musicObject.activeSelf());

    auto& click = engine::GameObject::Create("Button").AddComponent<VX_ButtonSoundScript>();
    // No object carries the MainCamera tag yet, so the click must pass without making a source.
    // The same call succeeds once the camera exists, so a failed first click must not be final.
    click.OnPointerClick({});
    EXPECT_FALSE(click.clickSound);
    engine::GameObject::Create({.name = "Camera", .tag = "MainCamera"});
    click.OnPointerClick({});
    ASSERT_TRUE(click.clickSound);
    EXPECT_TRUE(click.clickSound->ignoreListenerVolume);
}

}  // namespace
}  // namespace game
