#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test {

// A stable, readable test name made from any text: letters and digits are kept, every other run of characters
// becomes one underscore, and a minus before a digit is spelt out ("SFX at -6 dB" -> "SFX_at_minus6_dB").
std::string TestName(std::string_view text);
// A number as a test name: "2_5" for 2.5, "minus1" for -1, at most three decimals.
std::string NumberName(double value);

// Names each case of a parameterised suite by its `what` text. Beside each suite's case type a PrintTo writes
// that text too, so a failing case names itself in the failure message instead of showing its bytes.
struct ByWhat {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return TestName(info.param.what);
    }
};

}  // namespace test
