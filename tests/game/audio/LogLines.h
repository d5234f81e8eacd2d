#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace test {

// Collects the log lines of one level while it exists, with the log switched on (a level's settings may have
// switched it off), and restores the log afterwards.
class LogLines {
public:
    explicit LogLines(engine::LogLevel level) : wasEnabled_(engine::Log::Enabled()) {
        engine::Log::SetEnabled(true);
        engine::Log::SetSink([this, level](engine::LogLevel at, std::string_view line) {
            if (at == level) lines.emplace_back(line);
        });
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;
    ~LogLines() {
        engine::Log::SetSink({});
        engine::Log::SetEnabled(wasEnabled_);
    }

    std::vector<std::string> lines;

private:
    bool wasEnabled_;
};

}  // namespace test
