/*
 * Checks which requests reach the device's vibrator, using a recorder that is installed before the
 * code under test runs and keeps each request as text. Two tests call the vibration classes
 * directly; the last runs a component in a loaded scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "game/audio/PhoneVIbrateCustom.h"
#include "game/audio/PhoneVibro.h"
#include "game/audio/RegisterAudio.h"
#include "game/audio/Vibration_init.h"
#include "tests/engine/platform/VibratorRecorder.h"
#include "tests/support/SceneFixture.h"
#include "tests/support/TestName.h"

namespace {

// A time and the number expected at the vibrator, which is the time multiplied by 100 as a whole
// number: 0.5 gives 50, and 0.123 gives 12.3, sent as 12.
struct VibroCase {
    float time;
    std::string asked;
};
void PrintTo(const VibroCase& c, std::ostream* os) {
    *os << c.time << " s";
}

class PhoneVibroTest : public ::testing::TestWithParam<VibroCase> {};

TEST_P(PhoneVibroTest, TimeIsInTenthsOfASecond) {
    test::VibratorRecorder recorder;
    recorder.Install();
    PhoneVibro().Vibrate(GetParam().time);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{GetParam().asked});
}

INSTANTIATE_TEST_SUITE_P(Times, PhoneVibroTest,
                         ::testing::Values(VibroCase{0.5f, "50"}, VibroCase{1.0f, "100"}, VibroCase{2.5f, "250"},
                                           VibroCase{0.123f, "12"}),
                         [](const auto& i) { return test::NumberName(i.param.time) + "_seconds"; });

TEST(PhoneVIbrateCustomTest, DurationsAndPatternsReachTheDevicesVibrator) {
    test::VibratorRecorder recorder;
    recorder.Install();
    PhoneVIbrateCustom::Vibrate(75);
    PhoneVIbrateCustom::Vibrate({0, 100, 50, 100}, 2);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"75", "pattern 0,100,50,100 repeat 2"}));
}

TEST(Vibration_initTest, GetsTheVibratorReadyOnTheFirstFrame) {
    test::VibratorRecorder recorder;
    recorder.Install();
    // Registration comes before the load, which looks the component up by its type name.
    RegisterAudioComponents();
    test::SceneFixture scenes;
    scenes.Load(R"({"objects": [{"name": "Haptics", "components": [{"type": "Vibration_init"}]}]})");
    EXPECT_TRUE(recorder.calls.empty());
    scenes.Step(test::kFrame);
    // The second frame shows that the preparation is not repeated: one entry is expected after two
    // steps.
    scenes.Step(test::kFrame);
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"prepare"});
}

}  // namespace
