#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Vibrator.h"

namespace test {

// A vibrator that writes down what it is asked ("50" for 50 ms, "pattern 0,50 repeat -1"); installed as the
// device's while it exists and Install() was called.
class VibratorRecorder final : public engine::Vibrator {
  public:
    ~VibratorRecorder() override {
        engine::Vibrator::Install(nullptr);
        engine::Vibrator::SetEnabled(true);
    }
    void Install() { engine::Vibrator::Install(this); }

    void Prepare() override { calls.push_back("prepare"); }
    void Vibrate(std::int64_t milliseconds) override { calls.push_back(std::to_string(milliseconds)); }
    void Vibrate(const std::vector<std::int64_t>& pattern, int repeat) override {
        std::string line = "pattern ";
        for (std::size_t i = 0; i < pattern.size(); ++i) line += (i ? "," : "") + std::to_string(pattern[i]);
        calls.push_back(line + " repeat " + std::to_string(repeat));
    }

    std::vector<std::string> calls;
};

}  // namespace test
