#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/render/OffscreenContext.h"
#include "tests/support/SimRun.h"

namespace {

namespace fs = std::filesystem;

class FrameShooterTest : public test::SimRun {
  protected:
    void SetUp() override {
        test::SimRun::SetUp();
        std::string why;
        if (!engine::OffscreenContext::Create(8, 8, &why)) GTEST_SKIP() << "no OpenGL context: " << why;
    }
};

// The headless run writes its picture whether it reaches the screenshot's time or stops first.
TEST_F(FrameShooterTest, SimWritesAPngAtItsTimeOrAtTheFrameWhereTheRunStops) {
    struct Case {
        std::string args;
        double at;
    };
    const Case cases[] = {
        {"--level new_lvl_1 --seconds 1", 0.5},                                // reached
        {"--level new_lvl_1 --seconds 1", 5.0},                                // past the run's end
        {"--level " + TestLevel("quick_skip") + " --until-next-level", 30.0},  // the run stops at the next level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args + " --at " + std::to_string(c.at));
        const fs::path shot = dir / "shot.png";
        fs::remove(shot);
        const Result r = RunDrawing(Sim(c.args + " --screenshot " + shot.string() + " --at " + std::to_string(c.at)));
        ASSERT_EQ(r.code, 0) << r.err;
        ASSERT_TRUE(fs::exists(shot));
        EXPECT_EQ(Slurp(shot).substr(1, 3), "PNG");
    }
}

}  // namespace
