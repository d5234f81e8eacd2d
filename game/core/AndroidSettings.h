#pragma once

#include "engine/core/Component.h"
#include "engine/core/SceneSingleton.h"

// The phone-level settings of a scene: the log switch, the time scale, screen sleep, the back button and
// the plain vibration asked for through the bus. One per scene.
class AndroidSettings : public engine::Component, public engine::SceneSingleton<AndroidSettings> {
  public:
    bool resetTimeScaleAtStart = false;
    bool neverSleepScreen = true;
    bool androidBackButtonQuit = true;
    bool debugLoggerDisable = true;
    bool vibrate = true;

    void Fields(engine::FieldVisitor& v) override;

    // One vibration of the default length, if `vibrate` is set.
    void VibrateCreate();

  protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override;
};
