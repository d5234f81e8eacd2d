#pragma once

#include <limits>
#include <string_view>

namespace engine {

// What a declared field may hold: a numeric range, the units it is measured in, and whether a reference
// must be set. Declared beside the field (`v.Field("wallHP", wallHP, field::AtLeast(1))`) and read by
// loading, `stickblast check` and the state dump. A range applies to every number the field holds (each
// item of a list, each component of a vector).
struct FieldRule {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool minExclusive = false;  // the value must be above `min`, not equal to it
    bool maxExclusive = false;  // the value must be below `max`, not equal to it
    // A reference that may not be left empty: a level (template copies and overrides included), a template file
    // on its own and an asset file are each refused when they leave it unset. A link every level fills in
    // through an override of a template is therefore not marked required; a link set only by code is not either.
    bool required = false;
    std::string_view units;  // "s", "world units", "degrees"; empty when the value has none

    constexpr FieldRule Units(std::string_view u) const {
        FieldRule s = *this;
        s.units = u;
        return s;
    }

    // The same with an upper limit: at most `m`, or below it.
    constexpr FieldRule AtMost(double m) const {
        FieldRule s = *this;
        s.max = m;
        s.maxExclusive = false;
        return s;
    }
    constexpr FieldRule Below(double m) const {
        FieldRule s = AtMost(m);
        s.maxExclusive = true;
        return s;
    }

    // Whether a range is declared at all.
    constexpr bool limited() const {
        return min != -std::numeric_limits<double>::infinity() || max != std::numeric_limits<double>::infinity();
    }
    constexpr bool Allows(double v) const {
        return (minExclusive ? v > min : v >= min) && (maxExclusive ? v < max : v <= max);
    }
};

namespace field {

constexpr FieldRule Any() {
    return FieldRule{};
}
constexpr FieldRule Units(std::string_view units) {
    return Any().Units(units);
}
constexpr FieldRule Required() {
    FieldRule s;
    s.required = true;
    return s;
}
// [min, +inf)
constexpr FieldRule AtLeast(double min) {
    FieldRule s;
    s.min = min;
    return s;
}
// (min, +inf)
constexpr FieldRule Above(double min) {
    FieldRule s = AtLeast(min);
    s.minExclusive = true;
    return s;
}
// [min, max]; `AtLeast(0).Below(90)` for [0, 90)
constexpr FieldRule Range(double min, double max) {
    return AtLeast(min).AtMost(max);
}

}  // namespace field

}  // namespace engine
