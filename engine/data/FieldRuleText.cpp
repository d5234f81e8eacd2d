/*
 * Turns a rule's range into text, once as a description and once as the reason a value was
 * refused.
 */
#include "engine/data/FieldRuleText.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string FieldRuleText::Number(double value) {
    char text[32];
    // Whole numbers in full (an int field's 2147483647); fractions to the six digits a float holds.
    const bool whole = value == std::floor(value) && std::abs(value) < 1e15;
    // The 1e15 bound keeps the full form well inside the buffer; 1e20 goes through %g and gives
    // "1e+20".
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%g", value);
    return text;
}

std::string FieldRuleText::Limit(const FieldRule& rule) {
    const bool hasMin = std::isfinite(rule.min);
    const bool hasMax = std::isfinite(rule.max);
    // Both halves are built even for an infinite bound; the checks below then leave that half out.
    const std::string low = (rule.minExclusive ? "> " : ">= ") + Number(rule.min);
    const std::string high = (rule.maxExclusive ? "< " : "<= ") + Number(rule.max);
    if (hasMin && hasMax && !rule.minExclusive && !rule.maxExclusive)
        return Number(rule.min) + " to " + Number(rule.max);
    if (hasMin && hasMax) return low + ", " + high;
    if (hasMin) return low;
    if (hasMax) return high;
    return {};
}

// Expects a value the rule has already refused: whatever is not over the maximum is reported
// against the minimum.
std::string FieldRuleText::Refusal(const FieldRule& rule, double value) {
    if (rule.maxExclusive && value >= rule.max) return Number(value) + " is not below " + Number(rule.max);
    if (value > rule.max) return Number(value) + " is above the maximum " + Number(rule.max);
    if (rule.minExclusive) return Number(value) + " is not above " + Number(rule.min);
    return Number(value) + " is below the minimum " + Number(rule.min);
}

}  // namespace engine
