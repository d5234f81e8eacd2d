/*
 * Reaches Android's vibrator service through JNI. The constructor gets the service from SDL's
 * activity and looks up its two vibrate methods, which the Vibrate() overloads then call. service_
 * is set only once both lookups succeed; while it is null, requests do nothing.
 */
#include "engine/platform/VibratorAndroid.h"

#if defined(__ANDROID__)

#include <SDL_system.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// A JNIEnv belongs to one thread, so it is fetched at each use and not stored.
JNIEnv* Env() {
    return static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
}

}  // namespace

VibratorAndroid::VibratorAndroid() {
    JNIEnv* env = Env();
    auto* activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        Log::Warning("vibration: no Android activity");
        return;
    }
    jclass activityClass = env->GetObjectClass(activity);
    jmethodID getService =
        env->GetMethodID(activityClass, "getSystemService", "(Ljava/lang/String;)Ljava/lang/Object;");
    jstring name = env->NewStringUTF("vibrator");
    jobject service = env->CallObjectMethod(activity, getService, name);
    env->DeleteLocalRef(name);
    env->DeleteLocalRef(activityClass);
    // SDL returns a local reference to the activity that the caller has to release.
    env->DeleteLocalRef(activity);
    if (Failed(env, "getSystemService(\"vibrator\")") || !service) return;
    jclass serviceClass = env->GetObjectClass(service);
    // The signature picks the overload: (J)V takes one long, ([JI)V a long array and an int.
    vibrateFor_ = env->GetMethodID(serviceClass, "vibrate", "(J)V");
    vibratePattern_ = env->GetMethodID(serviceClass, "vibrate", "([JI)V");
    env->DeleteLocalRef(serviceClass);
    if (Failed(env, "Vibrator.vibrate")) return;
    // A local reference is valid only in the current thread and native call; the global one lasts
    // until the destructor deletes it.
    service_ = env->NewGlobalRef(service);
    env->DeleteLocalRef(service);
}

VibratorAndroid::~VibratorAndroid() {
    if (service_) Env()->DeleteGlobalRef(service_);
}

bool VibratorAndroid::Failed(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) return false;
    // Most JNI functions must not be called while an exception is pending, so it is cleared before
    // anything else runs.
    env->ExceptionClear();
    Log::Warning(std::string("vibration: ") + what + " failed");
    return true;
}

void VibratorAndroid::Vibrate(std::int64_t milliseconds) {
    if (!service_ || milliseconds <= 0) return;
    JNIEnv* env = Env();
    env->CallVoidMethod(service_, vibrateFor_, static_cast<jlong>(milliseconds));
    Failed(env, "vibrate(long)");
}

void VibratorAndroid::Vibrate(const std::vector<std::int64_t>& pattern, int repeat) {
    if (!service_ || pattern.empty()) return;
    JNIEnv* env = Env();
    jlongArray timings = env->NewLongArray(static_cast<jsize>(pattern.size()));
    env->SetLongArrayRegion(timings, 0, static_cast<jsize>(pattern.size()),
                            reinterpret_cast<const jlong*>(pattern.data()));
    env->CallVoidMethod(service_, vibratePattern_, timings, static_cast<jint>(repeat));
    env->DeleteLocalRef(timings);
    Failed(env, "vibrate(long[], int)");
}

}  // namespace engine

#endif
