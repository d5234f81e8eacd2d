/*
 * Checks how sound events choose a clip, volume and pitch for an audio source, directly or through
 * weighted composites. The fixture puts one source in a scene; a test plays an event on it and
 * reads the source back, or steps the scene and measures the peak of the mix. Weighted picking is
 * tested apart from playback, with a seeded generator. The last tests write JSON assets and load
 * them, covering references between assets and the wording of load errors.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/data/LoadError.h"
#include "game/audio/CompositeAudioEvent.h"
#include "tests/game/audio/AudioGameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

// Sound events played straight on one source, in a scene without an audio manager (so nothing blocks).
class SoundEventTest : public test::AudioGameFixture {
  protected:
    void SetUp() override {
        scenes.Build(
            [&](engine::Scene& s) { source = &s.CreateStagedObject("Speaker").AddComponent<engine::AudioSource>(); });
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(SoundEventTest, ASimpleEventDrawsVolumeAndPitchWithinItsRanges) {
    SimpleAudioEvent& event = Event(0.1f);
    event.volume = {0.2f, 0.4f};
    event.pitch = {0.8f, 1.2f};
    // Fifty plays repeat the random draw, so a value outside its range is likely to show up. The
    // bounds themselves are allowed.
    for (int i = 0; i < 50; ++i) {
        event.Play(*source);
        EXPECT_EQ(source->clip(), event.clips[0]);
        EXPECT_GE(source->volume(), 0.2f);
        EXPECT_LE(source->volume(), 0.4f);
        EXPECT_GE(source->pitch(), 0.8f);
        EXPECT_LE(source->pitch(), 1.2f);
    }
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(SoundEventTest, AnEventWithoutClipsStaysSilent) {
    SimpleAudioEvent none;
    none.Play(*source);
    none.PlayOneShot(*source);
    none.Test(*source);
    // Both points are the origin and the radius is 10, so distance cannot be what silences this
    // call.
    none.Play(*source, {0, 0, 0}, {0, 0, 0}, 10.0f);
    scenes.Step(0.1);
    EXPECT_EQ(Peak(mix()), 0.0f);
}

TEST_F(SoundEventTest, AOneShotLeavesTheSourcesOwnClipAlone) {
    SimpleAudioEvent& event = Event(0.1f);
    event.PlayOneShot(*source);
    // Play sets the source's clip, as the first test shows. A one-shot has to sound without doing
    // so, hence a null clip here together with a peak above zero below.
    EXPECT_EQ(source->clip(), nullptr);
    scenes.Step(0.05);
    EXPECT_NEAR(Peak(mix()), 0.5f, 1e-4f);
}

TEST_F(SoundEventTest, AZeroRadiusHearsNothing) {
    SimpleAudioEvent& event = Event(0.1f);
    event.Play(*source, {0, 0, 0}, {0, 0, 0}, 0.0f);
    scenes.Step(0.1);
    EXPECT_EQ(Peak(mix()), 0.0f);
}

// Weights and the share of picks expected for each entry, which is its weight over the sum: 1 and
// 3 give 1/4 and 3/4. Both lists are read by one index and need the same length.
struct WeightCase {
    std::vector<float> weights;
    std::vector<double> shares;
};
void PrintTo(const WeightCase& c, std::ostream* os) {
    *os << "weights";
    for (const float w : c.weights) *os << " " << w;
}

class CompositePickTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(CompositePickTest, EntriesArePickedInProportionToTheirWeights) {
    const WeightCase c = GetParam();
    // Sized once and not grown afterwards, because the composite holds pointers to these elements.
    std::vector<SimpleAudioEvent> targets(c.weights.size());
    CompositeAudioEvent composite;
    for (std::size_t i = 0; i < c.weights.size(); ++i) composite.Entries.push_back({&targets[i], c.weights[i]});
    // The fixed seed makes the result repeatable. Over 8000 draws a share of 0.25 has a standard
    // deviation of about 0.005, so the 0.02 margin is roughly four of them.
    engine::Random random(42);
    std::vector<int> counts(c.weights.size(), 0);
    constexpr int kDraws = 8000;
    for (int n = 0; n < kDraws; ++n) {
        AudioEvent* picked = composite.Pick(random);
        for (std::size_t i = 0; i < targets.size(); ++i) counts[i] += picked == &targets[i] ? 1 : 0;
    }
    for (std::size_t i = 0; i < counts.size(); ++i)
        EXPECT_NEAR(counts[i] / static_cast<double>(kDraws), c.shares[i], 0.02) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Weights, CompositePickTest,
                         ::testing::Values(WeightCase{{1, 3}, {0.25, 0.75}}, WeightCase{{2, 0, 2}, {0.5, 0, 0.5}},
                                           WeightCase{{5}, {1.0}}),
                         [](const auto& i) {
                             std::string n = "weights";
                             for (float w : i.param.weights) n += "_" + test::NumberName(w);
                             return n;
                         });

TEST_F(SoundEventTest, ACompositePassesEachPlayOnToItsPick) {
    SimpleAudioEvent& rare = Event(0.1f, 0.1f);
    SimpleAudioEvent& common = Event(0.1f, 0.3f);
    CompositeAudioEvent composite;
    composite.Entries = {{&rare, 1.0f}, {&common, 3.0f}};
    int commonPlays = 0;
    // Weight 3 out of a total of 4 makes 300 of 400 plays the expected count, with a standard
    // deviation near 9. The clip left on the source tells which event was picked.
    for (int n = 0; n < 400; ++n) {
        composite.Play(*source);
        commonPlays += source->clip() == common.clips[0] ? 1 : 0;
    }
    EXPECT_NEAR(commonPlays, 300, 40);
    // The loop left a clip behind; clearing it lets the next check notice a play that went through
    // at distance 100 with radius 10.
    source->SetClip(nullptr);
    composite.Play(*source, {0, 0, 0}, {0, 0, 100}, 10.0f);  // out of range whichever it picks
    EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(SoundEventTest, ACompositeThatContainsItselfStopsWithAnError) {
    CompositeAudioEvent loop;
    loop.SetName("Loop");
    loop.Entries = {{&loop, 1.0f}};
    test::Log().ExpectError("\"Loop\"");
    // Created before the play so that it gathers the errors from here on. One line is wanted: the
    // self-reference has to end the play, not recurse or report again at deeper levels.
    const test::LogSince errorsLog(engine::LogLevel::Error);
    loop.Play(*source);
    ASSERT_EQ(errorsLog.lines().size(), 1u);
    EXPECT_NE(errorsLog.lines()[0].find("\"Loop\""), std::string::npos) << errorsLog.lines()[0];
}

TEST_F(SoundEventTest, EventAssetsNameBuiltInClipsAndOtherEvents) {
    scenes.WriteFile("data/Boom.json", R"({"type": "SimpleAudioEvent", "fields": {
        "clips": ["explosion", "explosion_2"], "volume": {"minValue": 0.8, "maxValue": 1},
        "pitch": {"minValue": 0.9, "maxValue": 1.1}, "sfxFreq": 0.1}})");
    scenes.WriteFile("data/Mixed.json", R"({"type": "CompositeAudioEvent", "fields": {
        "Entries": [{"Event": "Boom", "Weight": 2}]}})");
    auto& boom = scenes.assets().Get<SimpleAudioEvent>("Boom");
    ASSERT_EQ(boom.clips.size(), 2u);
    EXPECT_EQ(boom.clips[1]->name(), "explosion_2");
    EXPECT_FLOAT_EQ(boom.volume.minValue, 0.8f);
    auto& mixed = scenes.assets().Get<CompositeAudioEvent>("Mixed");
    ASSERT_EQ(mixed.Entries.size(), 1u);
    // Comparing addresses shows that the reference resolved to the same loaded instance as the
    // direct lookup, not to a second copy.
    EXPECT_EQ(mixed.Entries[0].Event, &boom);
}

TEST_F(SoundEventTest, AMisspelledClipInAnEventIsAnErrorNamingFileAndField) {
    // The first clip name is good and the second is not. The path in the message counts from 0, so
    // it ends in 1.
    scenes.WriteFile("data/Bad.json", R"({"type": "SimpleAudioEvent", "fields": {"clips": ["tick", "tock"]}})");
    try {
        scenes.assets().Get<SimpleAudioEvent>("Bad");
        FAIL() << "no error";
    } catch (const engine::LoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("data/Bad.json"), std::string::npos) << message;
        EXPECT_NE(message.find("/fields/clips/1"), std::string::npos) << message;
        EXPECT_NE(message.find("\"tock\""), std::string::npos) << message;
    }
}

TEST_F(SoundEventTest, AClipFieldGivenAnEventNamesBothClasses) {
    // This asset is valid by itself. The scene's clip field cannot hold it, so the error path
    // points into the scene, not into Step.json.
    scenes.WriteFile("data/Step.json", R"({"type": "SimpleAudioEvent", "fields": {"clips": ["footstep"]}})");
    try {
        scenes.Load(R"({"objects": [{"name": "S", "components": [{"type": "AudioSource", "clip": "Step"}]}]})");
        FAIL() << "no error";
    } catch (const engine::LoadError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("/objects/0/components/0/clip: expected an asset of class AudioClip, got \"Step\" "
                               "of class SimpleAudioEvent"),
                  std::string::npos)
            << message;
    }
}

}  // namespace
