#pragma once

// Android builds only: the phone's vibrator service, reached through JNI.
#if defined(__ANDROID__)

#include <jni.h>

#include "engine/platform/Vibrator.h"

namespace engine {

// The phone's vibrator. Made once at start-up on the main thread: it asks SDL's Java activity (the giver of
// the current Android activity) for getSystemService("vibrator") and keeps a global reference to the
// service; each request then calls the service's vibrate(long) or vibrate(long[], int). The app needs the
// android.permission.VIBRATE permission in its manifest. Install it with Vibrator::Install.
class VibratorAndroid final : public Vibrator {
  public:
    VibratorAndroid();
    ~VibratorAndroid() override;

    void Vibrate(std::int64_t milliseconds) override;
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override;

  private:
    // Logs and clears a pending Java exception; true when there was one.
    static bool Failed(JNIEnv* env, const char* what);

    jobject service_ = nullptr;  // global reference to android.os.Vibrator
    jmethodID vibrateFor_ = nullptr;
    jmethodID vibratePattern_ = nullptr;
};

}  // namespace engine

#endif
