#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace app {

// A timed joystick script for headless runs, one JSON object per line: {"t": 0.5, "joy": [0, 1]}.
// The joystick holds the last state whose time has come.
class InputScript {
public:
    struct Entry {
        double t;
        glm::vec2 joy;
    };

    // Throws std::runtime_error naming the file, line and problem.
    static InputScript Load(const std::filesystem::path& file);
    static InputScript FromEntries(std::vector<Entry> entries);

    glm::vec2 JoystickAt(double t) const;
    bool empty() const { return entries_.empty(); }

private:
    std::vector<Entry> entries_;  // sorted by time, stable for equal times
};

}  // namespace app
