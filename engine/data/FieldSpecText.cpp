/*
 * Words the range of a FieldSpec, either as a limit or as an explanation of why a number falls
 * outside it.
 */
#include "engine/data/FieldSpecText.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string FieldSpecText::Number(double value) {
    char text[32];
    // Whole numbers in full (an int field's 2147483647); fractions to the six digits a float holds.
    const bool whole = value == std::floor(value) && std::abs(value) < 1e15;
    // 3.0 prints as "3" and 0.25 as "0.25"; an infinity fails the size test and takes the %g form.
    std::snprintf(text, sizeof text, whole ? "%.0f" : "%g", value);
    return text;
}

std::string FieldSpecText::Limit(const FieldSpec& spec) {
    const bool hasMin = std::isfinite(spec.min);
    const bool hasMax = std::isfinite(spec.max);
    const std::string low = (spec.minExclusive ? "> " : ">= ") + Number(spec.min);
    const std::string high = (spec.maxExclusive ? "< " : "<= ") + Number(spec.max);
    // The "0 to 1" form is kept for two inclusive ends; one exclusive end gives the form ">= 0, <
    // 90".
    if (hasMin && hasMax && !spec.minExclusive && !spec.maxExclusive)
        return Number(spec.min) + " to " + Number(spec.max);
    if (hasMin && hasMax) return low + ", " + high;
    if (hasMin) return low;
    if (hasMax) return high;
    return {};
}

std::string FieldSpecText::Refusal(const FieldSpec& spec, double value) {
    if (spec.maxExclusive && value >= spec.max) return Number(value) + " is not below " + Number(spec.max);
    if (value > spec.max) return Number(value) + " is above the maximum " + Number(spec.max);
    // Reached only when the maximum was not the cause, so no comparison with the minimum is made.
    if (spec.minExclusive) return Number(value) + " is not above " + Number(spec.min);
    return Number(value) + " is below the minimum " + Number(spec.min);
}

}  // namespace engine
