/*
 * Checks that named clips can be stored, looked up and grouped into variants, and that a single
 * clip validates its samples and reports its length. The library tests start from a small library
 * of short constant clips and compare what the lookups hand back. The clip tests construct
 * AudioClip directly, either from finished samples or from a function that supplies them later; in
 * the second form some errors can only appear once samples() is read. The error tests expect
 * exceptions, and several also check that the text names the clip.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>

#include "engine/audio/ClipLibrary.h"
#include "tests/engine/audio/TestClips.h"

namespace {

using engine::AudioClip;
using engine::ClipLibrary;

// Names must be distinct and non-empty, or Add throws here and the test fails before its own
// checks. Clips go in in the given order, which lets a test show that names() sorts them.
ClipLibrary Library(std::initializer_list<const char*> names) {
    ClipLibrary library;
    for (const char* name : names) library.Add(test::ConstantClip(10, 0.1f, name));
    return library;
}

TEST(ClipLibraryTest, ClipsAreFoundByName) {
    const ClipLibrary library = Library({"tick", "horn"});
    EXPECT_EQ(library.Get("horn").name(), "horn");
    // Compares addresses, not contents: both lookups must hand out the one stored clip.
    EXPECT_EQ(library.Find("tick"), &library.Get("tick"));
    EXPECT_EQ(library.Find("Tick"), nullptr);
    EXPECT_EQ(library.names(), (std::vector<std::string>{"horn", "tick"}));
    EXPECT_EQ(library.size(), 2u);
}

TEST(ClipLibraryTest, AMissingNameIsAnErrorNamingIt) {
    const ClipLibrary library = Library({"tick", "horn"});
    try {
        library.Get("explosion");
        FAIL() << "no error";
    } catch (const std::out_of_range& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"explosion\""), std::string::npos) << message;
        EXPECT_NE(message.find("horn, tick"), std::string::npos) << message;
    }
}

TEST(ClipLibraryTest, NamesMustBeGivenAndUnique) {
    ClipLibrary library = Library({"tick"});
    EXPECT_THROW(library.Add(test::ConstantClip(10, 0.1f, "tick")), std::invalid_argument);
    EXPECT_THROW(library.Add(test::ConstantClip(10, 0.1f, "")), std::invalid_argument);
    EXPECT_THROW(library.Add(nullptr), std::invalid_argument);
    EXPECT_EQ(library.size(), 1u);
}

TEST(ClipLibraryTest, VariantsAreTheBaseThenItsNumberedCopiesWithoutGaps) {
    // The missing step_4 ends the run, so step_5 is left out, and "steps" merely shares the
    // prefix; that leaves 3 variants.
    const ClipLibrary library = Library({"step", "step_2", "step_3", "step_5", "steps"});
    const std::vector<const AudioClip*> variants = library.Variants("step");
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[0]->name(), "step");
    EXPECT_EQ(variants[2]->name(), "step_3");
    EXPECT_TRUE(library.Variants("jump").empty());
}

TEST(AudioClipTest, LengthIsFramesOverTheSampleRate) {
    const AudioClip clip("beep", std::vector<float>(24000, 0.0f));
    EXPECT_EQ(clip.sampleRate(), 48000);
    EXPECT_EQ(clip.frameCount(), 24000);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_FLOAT_EQ(AudioClip("slow", std::vector<float>(100, 0.0f), 100).length(), 1.0f);
}

TEST(AudioClipTest, BadSamplesOrRatesAreErrorsNamingTheClip) {
    // Takes a callable so that the constructor runs inside the try. If nothing is thrown, "no
    // error" contains none of the expected fragments, find gives npos and the check fails.
    const auto message = [](auto make) {
        try {
            make();
        } catch (const std::invalid_argument& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    EXPECT_NE(message([] { AudioClip("a", std::vector<float>{0.0f}, 0); }).find("\"a\": sample rate"),
              std::string::npos);
    EXPECT_NE(message([=] { AudioClip("b", {0.0f, kNaN}); }).find("\"b\": sample 1"), std::string::npos);
    EXPECT_NE(message([=] { AudioClip("c", {kInfinity}); }).find("\"c\": sample 0"), std::string::npos);
}

TEST(AudioClipTest, ADeferredClipKnowsItsLengthAndDrawsItsSamplesOnceOnFirstRead) {
    std::atomic<int> drawings = 0;
    const AudioClip clip("hum", 4, [&] {
        // Atomic because the drawing may run on either of the two threads.
        ++drawings;
        return std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f};
    });
    EXPECT_EQ(clip.frameCount(), 4);
    EXPECT_EQ(drawings, 0);
    // The game and the audio thread may both be first.
    std::thread other([&] { EXPECT_FLOAT_EQ(clip.samples()[3], 0.4f); });
    EXPECT_FLOAT_EQ(clip.samples()[0], 0.1f);
    other.join();
    EXPECT_EQ(drawings, 1);
}

TEST(AudioClipTest, ADeferredClipDrawnWrongIsAnErrorNamingIt) {
    // Construction succeeds because nothing has been drawn yet; the 1 frame against the announced
    // 3 comes out at samples().
    const AudioClip shorter("short", 3, [] { return std::vector<float>{0.0f}; });
    try {
        shorter.samples();
        ADD_FAILURE() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"short\": drawn with 1 frames, announced 3"), std::string::npos);
    }
    const AudioClip broken("nan", 1, [] { return std::vector<float>{std::numeric_limits<float>::quiet_NaN()}; });
    EXPECT_THROW(broken.samples(), std::logic_error);
    // A length of zero is known to be wrong at construction, so no read is needed.
    EXPECT_THROW(AudioClip("empty", 0, [] { return std::vector<float>{}; }), std::invalid_argument);
}

}  // namespace
