/*
 * Applies a set of device and engine switches once as the scene starts, then keeps two things
 * going: vibration asked for over the bus, and a poll of the back button. The object is left
 * active for that poll only when the button is meant to quit.
 */
#include "game/core/AndroidSettings.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/Vibrator.h"
#include "game/core/EventManager.h"

void AndroidSettings::Fields(engine::FieldVisitor& v) {
    v.Field("resetTimeScaleAtStart", resetTimeScaleAtStart);
    v.Field("neverSleepScreen", neverSleepScreen);
    v.Field("androidBackButtonQuit", androidBackButtonQuit);
    v.Field("debugLoggerDisable", debugLoggerDisable);
    v.Field("vibrate", vibrate);
}

void AndroidSettings::OnWake() {
    // Stands before the claim, so the log is switched off even by a component that fails to become
    // the scene's instance.
    if (debugLoggerDisable) engine::Log::SetEnabled(false);
    ClaimOrDeactivate(*this);
}

// Hiding its own object stops only the back-button check: the bus subscription stays.
void AndroidSettings::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance())
        bus->OnVibrateCreate.Subscribe(this, &AndroidSettings::VibrateCreate);
    if (resetTimeScaleAtStart) scene().time().timeScale = 1.0f;
    if (neverSleepScreen) engine::Device::SetScreenNeverSleeps(true);
    if (!androidBackButtonQuit) object().SetActive(false);
}

void AndroidSettings::VibrateCreate() {
    if (vibrate) engine::Vibrator::Device().VibrateDefault();
}

void AndroidSettings::OnPhysicsStep() {
    if (engine::Device::kAndroid && scene().runtime().input().backPressed) engine::Device::Quit();
}
