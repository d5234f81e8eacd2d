#pragma once

namespace engine {

// The device services the game asks for beside input and vibration: keeping the screen awake and quitting
// the application. Requests are held here for the run; the windowed loop carries them out (it stops after
// a quit request and keeps the display awake while asked to), headless runs only keep them.
class Device {
  public:
    // True on the phone builds, where the back button quits.
    static constexpr bool kAndroid =
#if defined(__ANDROID__)
        true;
#else
        false;
#endif

    static void SetScreenNeverSleeps(bool neverSleeps);
    static bool screenNeverSleeps();

    // Asks the application to end after the current frame.
    static void Quit();
    static bool quitRequested();
    // Forgets a quit request (a new run in the same process, such as a test).
    static void ClearQuit();
};

}  // namespace engine
