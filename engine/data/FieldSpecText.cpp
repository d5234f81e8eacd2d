#include "engine/data/FieldSpecText.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string FieldSpecText::Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string FieldSpecText::Limit(const FieldSpec& spec) {
    const bool hasMin = std::isfinite(spec.min);
    const bool hasMax = std::isfinite(spec.max);
    const std::string low = (spec.minExclusive ? "> " : ">= ") + Number(spec.min);
    if (hasMin && hasMax)
        return spec.minExclusive ? low + ", <= " + Number(spec.max) : Number(spec.min) + " to " + Number(spec.max);
    if (hasMin) return low;
    if (hasMax) return "<= " + Number(spec.max);
    return {};
}

std::string FieldSpecText::Refusal(const FieldSpec& spec, double value) {
    if (value > spec.max) return Number(value) + " is above the maximum " + Number(spec.max);
    if (spec.minExclusive) return Number(value) + " is not above " + Number(spec.min);
    return Number(value) + " is below the minimum " + Number(spec.min);
}

}  // namespace engine
