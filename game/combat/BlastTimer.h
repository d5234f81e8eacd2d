#pragma once

// The check time of a blast volume, counted down by frame times: the blast lands on the first frame after the
// time has run out.
class BlastTimer {
  public:
    // A check time of 0 or less would land the blast before anything could be gathered.
    static constexpr float kShortestCheckTime = 0.03f;

    void Start(float seconds) { left_ = seconds; }
    // Takes one frame: while time is left it counts down by `dt` and answers false; once none is left, true.
    bool RunOut(float dt);
    float left() const { return left_; }

  private:
    float left_ = 0.0f;
};
