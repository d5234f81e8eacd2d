/*
 * Follows pooled sound sources from request to return. A request takes a free source from the
 * queue or makes a new one, and a source goes back, switched off, once its clip time has passed.
 * The tests watch the queue, the count of sources and each object's active flag while stepping
 * frames. They also cover requests that yield null: from a hidden pool, for a destroyed entry and
 * with a prefab that has no source.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioSources_return.h"
#include "tests/game/audio/AudioGameFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestName.h"

namespace {

using test::SceneFixture;

class AudioSourcesPoolTest : public test::AudioGameFixture {
  protected:
    // `n` requests in one frame, each starting a clip of `seconds`.
    std::vector<engine::AudioSource*> Request(int n, engine::AudioClip& clip) {
        std::vector<engine::AudioSource*> sources;
        for (int i = 0; i < n; ++i) {
            engine::AudioSource* src = pool->GetSource();
            // Refused requests are left out, so the size of the result tells how many were
            // granted.
            if (!src) continue;
            src->SetClip(&clip);
            src->Play();
            sources.push_back(src);
        }
        return sources;
    }
};

TEST_F(AudioSourcesPoolTest, TwentyRequestsGrowThePoolOnceThenReuseIt) {
    LoadAudioScene();
    engine::AudioClip& clip = Clip(0.1f);
    // No frame passes between these requests, so no source can come back in time to be reused and
    // the pool must grow to 20.
    const std::vector<engine::AudioSource*> first = Request(20, clip);
    EXPECT_EQ(pool->sourceCount(), 20u);
    EXPECT_EQ(first.size(), 20u);
    EXPECT_TRUE(pool->my_Queue.empty());
    for (engine::AudioSource* src : first) EXPECT_TRUE(src->object().activeSelf());

    // Twice the length of the clip, enough for every source to have returned.
    scenes.Step(0.2);
    EXPECT_EQ(pool->my_Queue.size(), 20u);
    for (engine::AudioSource* src : first) EXPECT_FALSE(src->object().activeSelf());

    const std::vector<engine::AudioSource*> second = Request(20, clip);
    EXPECT_EQ(pool->sourceCount(), 20u);
    EXPECT_EQ(second, first) << "free sources come back first in, first out";
}

TEST_F(AudioSourcesPoolTest, PooledSourcesPlayThroughTheEffectsGroup) {
    LoadAudioScene();
    const std::vector<engine::AudioSource*> sources = Request(1, Clip(0.1f));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0]->outputGroup(), engine::MixerGroup::Sfx);
    // A source made from the prefab stands at the root of the scene and is not a child of the
    // pool.
    EXPECT_EQ(sources[0]->object().parent(), nullptr);
}

// The expected time is the clip's length divided by the pitch: 0.5 / 2 = 0.25 s. Without a clip it
// is one second. The time scale plays no part: at half speed a clip of 0.5 s still returns after
// 0.5 s.
struct ReturnCase {
    float clipSeconds;  // 0: no clip
    float pitch;
    float timeScale;
    double returnsAfter;  // wall-clock seconds
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << "clip " << c.clipSeconds << " s, pitch " << c.pitch << ", time scale " << c.timeScale;
}

class AudioSourcesReturnTest : public AudioSourcesPoolTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(AudioSourcesReturnTest, ASourceComesBackAfterItsClipOverItsPitch) {
    const ReturnCase c = GetParam();
    LoadAudioScene();
    scenes.runtime().time().timeScale = c.timeScale;
    engine::AudioSource* src = pool->GetSource();
    ASSERT_NE(src, nullptr);
    // Pitch and clip are set after the source was handed out, so the time of return has to be
    // worked out from the values the caller sets later.
    src->SetPitch(c.pitch);
    if (c.clipSeconds > 0.0f) {
        src->SetClip(&Clip(c.clipSeconds));
        src->Play();
    }
    // A source that never returned would end the wait at 3 s and fail the comparison below.
    const double took = StepUntil([&] { return !src->object().activeSelf(); }, 3.0);
    EXPECT_NEAR(took, c.returnsAfter, 1.5 * test::kFrame);
    // Returned sources join the back of the queue, which gives the first in, first out order.
    EXPECT_EQ(pool->my_Queue.back(), src);
}

INSTANTIATE_TEST_SUITE_P(Cases, AudioSourcesReturnTest,
                         ::testing::Values(ReturnCase{0.5f, 1.0f, 1.0f, 0.5}, ReturnCase{0.5f, 2.0f, 1.0f, 0.25},
                                           ReturnCase{0.0f, 1.0f, 1.0f, 1.0}, ReturnCase{0.5f, 1.0f, 0.5f, 0.5}),
                         [](const auto& i) {
                             // All three values go into the name because test names must be
                             // unique, and three of the rows share the clip length 0.5.
                             return "clip_" + test::NumberName(i.param.clipSeconds) + "_pitch_" +
                                    test::NumberName(i.param.pitch) + "_scale_" + test::NumberName(i.param.timeScale);
                         });

TEST_F(AudioSourcesPoolTest, AHiddenPoolGivesNothing) {
    LoadAudioScene();
    // Pool and manager sit on the same object, so this hides both. The manager is still called
    // directly, and neither that call nor GetSource may create a source.
    pool->object().SetActive(false);
    SimpleAudioEvent& event = Event(0.1f);
    AudioManager::Instance()->PlaySimpleEvent(&event);
    EXPECT_EQ(pool->GetSource(), nullptr);
    scenes.Step(0.1);
    EXPECT_EQ(pool->sourceCount(), 0u);
    EXPECT_EQ(Peak(mix()), 0.0f);
}

TEST_F(AudioSourcesPoolTest, ADestroyedFreeSourceIsNotHandedOut) {
    LoadAudioScene();
    engine::AudioSource* src = Request(1, Clip(0.05f)).front();
    scenes.Step(0.1);
    ASSERT_EQ(pool->my_Queue.size(), 1u);
    scenes.scene().Destroy(src->object());
    scenes.Step(test::kFrame);
    // The dead entry costs one request: this call returns null and leaves the queue empty, so the
    // next one makes a new source. Callers therefore have to cope with null even while the pool is
    // active.
    EXPECT_EQ(pool->GetSource(), nullptr);
    EXPECT_NE(pool->GetSource(), nullptr) << "the next request makes a new source";
}

TEST_F(AudioSourcesPoolTest, ASilentEventStillReturnsItsSource) {
    LoadAudioScene();
    // An event without clips still takes a source. As nothing is set on it, the source returns
    // after one second, like the row without a clip above.
    SimpleAudioEvent silent;  // no clips
    AudioManager::Instance()->PlaySimpleEvent(&silent);
    EXPECT_EQ(pool->sourceCount(), 1u);
    const double took = StepUntil([&] { return pool->my_Queue.size() == 1u; }, 2.0);
    EXPECT_NEAR(took, 1.0, 1.5 * test::kFrame);
    EXPECT_EQ(Peak(mix()), 0.0f);
}

TEST_F(AudioSourcesPoolTest, PreloadedSourcesUnderThePoolBecomeFree) {
    LoadAudioScene();
    engine::SceneObject& a = scenes.scene().CreateObject("A", &pool->object());
    a.AddComponent<engine::AudioSource>();
    engine::SceneObject& b = scenes.scene().CreateObject("B", &pool->object());
    b.AddComponent<engine::AudioSource>();
    // Called by hand because the two children were added after the scene had loaded. It switches
    // them off and queues them in the order they were created, so A is handed out first.
    pool->InitPreloaded();
    EXPECT_EQ(pool->my_Queue.size(), 2u);
    EXPECT_FALSE(a.activeSelf());
    engine::AudioSource* src = pool->GetSource();
    EXPECT_EQ(src, a.GetComponent<engine::AudioSource>());
    // The test never set a group on this source; the pool assigns its own to preloaded sources
    // too.
    EXPECT_EQ(src->outputGroup(), engine::MixerGroup::Sfx);
    EXPECT_TRUE(a.activeSelf());
}

TEST_F(AudioSourcesPoolTest, ASecondPoolLogsItsLineAndIsDestroyed) {
    const test::LogSince infoLog(engine::LogLevel::Info);
    LoadAudioScene(R"(, {"name": "Pool2", "components": [{"type": "AudioSources_Pool", "prefab": "Pooled"}]})");
    ASSERT_EQ(infoLog.lines().size(), 1u);
    EXPECT_NE(
        infoLog.lines()[0].find("<color=red>ERROR</color> нельзя использовать <color=yellow>gun_bullet_Pool</color> "
                                "скрипт больше одного раза на сцене"),
        std::string::npos)
        << infoLog.lines()[0];
    EXPECT_EQ(&AudioSources_Pool::Instance()->object(), &scenes.Find("Audio"));
    const auto& objects = scenes.scene().objects();
    // The extra pool is still listed after the load, marked as destroyed.
    EXPECT_TRUE(std::any_of(objects.begin(), objects.end(),
                            [](const auto& o) { return o->name() == "Pool2" && o->destroyed(); }));
}

TEST_F(AudioSourcesPoolTest, APrefabWithoutASourceIsReportedOnce) {
    scenes.WriteFile("templates/Empty.json", R"({"root": {"name": "Empty"}})");
    test::Log().ExpectError("\"Empty\" has no AudioSource");
    const test::LogSince errorsLog(engine::LogLevel::Error);
    // The scene is written out here because the fixture's own one uses the working prefab. The
    // fixture's pool pointer stays null, so the test goes through Instance().
    scenes.Load(R"({"objects": [{"name": "Audio", "components": [
        {"type": "AudioSources_Pool", "prefab": "Empty"}]}]})");
    AudioSources_Pool* bad = AudioSources_Pool::Instance();
    EXPECT_EQ(bad->GetSource(), nullptr);
    EXPECT_EQ(bad->GetSource(), nullptr);
    // Both requests return null, but only one error line may appear.
    ASSERT_EQ(errorsLog.lines().size(), 1u);
    EXPECT_NE(errorsLog.lines()[0].find("\"Empty\" has no AudioSource"), std::string::npos) << errorsLog.lines()[0];
}

}  // namespace
