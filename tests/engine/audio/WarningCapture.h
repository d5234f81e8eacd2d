/*
 * Routes the log through a sink that keeps the text of warnings only, so a test can ask whether an
 * expected one appeared.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace test {

// Collects the warning lines logged while it exists.
class WarningCapture {
public:
    WarningCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Warning) lines.emplace_back(line);
        });
    }
    // The sink holds this object's address, so a copy would not be the one that receives the
    // lines.
    WarningCapture(const WarningCapture&) = delete;
    WarningCapture& operator=(const WarningCapture&) = delete;
    ~WarningCapture() { engine::Log::SetSink({}); }

    bool Saw(std::string_view part) const {
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> lines;
};

}  // namespace test
