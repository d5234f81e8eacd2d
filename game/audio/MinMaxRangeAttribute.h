#pragma once

// The range an editor lets a RangedFloat field take; the game itself never reads it.
class MinMaxRangeAttribute {
  public:
    constexpr MinMaxRangeAttribute(float min, float max) : min_(min), max_(max) {}

    constexpr float Min() const { return min_; }
    constexpr float Max() const { return max_; }

  private:
    float min_;
    float max_;
};
