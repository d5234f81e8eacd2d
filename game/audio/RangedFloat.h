#pragma once

namespace engine {
class FieldVisitor;
class Random;
}  // namespace engine

// A random range of a sound event: draws are uniform from minValue to maxValue, both included.
struct RangedFloat {
    float minValue = 0.0f;
    float maxValue = 0.0f;

    void Fields(engine::FieldVisitor& v);
    float Draw(engine::Random& random) const;
};
