#pragma once

#include <string>

#include "engine/core/FieldRule.h"

namespace engine {

// How limits read in messages and schemas.
class FieldRuleText {
  public:
    // ">= 0", "> 0", "0 to 1", "<= 100", ">= 0, < 90"; empty for a field without a range.
    static std::string Limit(const FieldRule& rule);
    // Why `value` is refused: "-3 is below the minimum 0", "0 is not above 0", "2 is above the maximum 1",
    // "90 is not below 90".
    static std::string Refusal(const FieldRule& rule, double value);
    // A number as a message writes it: "3", "0.25", "2147483647", "1e+20".
    static std::string Number(double value);
};

}  // namespace engine
