// NativeAndroidNotification: the persistent reminder scheduler the rest of the
// game calls after a daily reward is handed out or the wheel pays, so that a
// reminder brings the player back when the next one is due. At most one
// reminder stays pending: scheduling one replaces the ones before it. The
// first one made registers and survives scene loads; a later copy destroys its
// object. Its AndroidNotificationController sits on the same object.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {

class AndroidNotificationController;

class NativeAndroidNotification : public engine::Behaviour {
public:
    /// The registered scheduler, or null (no search).
    static NativeAndroidNotification* instance();

    void Awake() override;
    void Start() override;

    /// After a daily reward: "UpdateNotification", then `description` in
    /// `scheduledTime` hours.
    void UpdateDailyRewardNotification();
    /// After the wheel paid: "UpdateNotification For SpinWheel", then
    /// `spinWheelDescription` in `scheduledTimeForSpinWheel` hours.
    void UpdateSpinWheelNotification();

    engine::Ref<AndroidNotificationController> androidNotificationController;
    std::string title;
    std::string description;
    int scheduledTime = 24;
    std::string spinWheelDescription;
    int scheduledTimeForSpinWheel = 2;

private:
    void Schedule(const char* message, const std::string& text, int hours);

    static inline engine::Ref<NativeAndroidNotification> _instance;
};

}  // namespace game
