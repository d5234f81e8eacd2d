#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/platform/Input.h"

namespace app {

// A timed input script for headless runs, one JSON object per line: {"t": 0.5, "joy": [0, 1]} sets the
// joystick, which holds the last state whose time has come; {"t": 2, "press": "pause"} presses a menu key once
// ("pause", "up", "down", "left", "right" or "confirm"). A line may carry both.
class InputScript {
  public:
    struct Entry {
        double t;
        glm::vec2 joy;
    };
    struct Press {
        double t;
        bool engine::Input::MenuPresses::*key;
    };

    // Throws std::runtime_error naming the file, line and problem.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript FromEntries(std::vector<Entry> entries, std::vector<Press> presses = {});

    glm::vec2 JoystickAt(double t) const;
    // The menu keys pressed after `from` and up to `to`.
    engine::Input::MenuPresses PressesIn(double from, double to) const;
    bool empty() const { return entries_.empty() && presses_.empty(); }

  private:
    std::vector<Entry> entries_;  // sorted by time, stable for equal times
    std::vector<Press> presses_;  // sorted by time
};

}  // namespace app
