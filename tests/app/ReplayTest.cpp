/*
 * Checks recordings at two levels: as a file format, and through the replay command. The format
 * tests write frames with HeaderLine and FrameLine and read them back with Load. The command tests
 * build a recording in memory or record a played match, run `sim --replay` on it and look at the
 * exit code, stderr, trace and final state. A frame line holds only what differs from the frame
 * before, so whoever writes one must pass the true previous frame, beginning with Replay::Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "app/Replay.h"
#include "tests/support/FrameStepper.h"
#include "tests/support/SimRun.h"

namespace {

using test::SimRun;

// A recording of `frames` frames of 1/60 s on new_lvl_1, the stick pushed forward from the tenth, with the checks
// a run would write left out unless `check` is given for the last frame.
std::string Recording(int frames, const std::string& version = app::Replay::GameVersion(),
                      std::optional<app::Replay::Check> check = {}) {
    const app::Replay::Header header{version, "new_lvl_1", 5, false, {1280, 720}, nullptr};
    std::string text = app::Replay::HeaderLine(header);
    // Stands in as the frame before the first, so frame 1 is also written as a difference. Each
    // later frame begins as a copy of its predecessor, which keeps the stick pushed once it has
    // been set.
    app::Replay::Frame previous = app::Replay::Start(header);
    for (int i = 1; i <= frames; ++i) {
        app::Replay::Frame f = previous;
        f.dt = test::kFrame;
        f.check.reset();
        if (i >= 10) f.input.joystick = {0.0f, 1.0f};
        if (i == frames) f.check = check;
        // Frames count from 1 and the header takes the first line, so frame n is on line n + 1 of
        // the file.
        text += app::Replay::FrameLine(static_cast<std::uint64_t>(i), f, previous);
        previous = f;
    }
    return text;
}

TEST(ReplayFileTest, FramesReadBackAsWrittenWithOnlyTheChangesOnEachLine) {
    const app::Replay::Header header{"v", "new_lvl_2", 9, true, {720, 1280}, nlohmann::json{{"ints", {}}}};
    app::Replay::Frame a = app::Replay::Start(header);
    // Many digits on purpose: the value read back is compared for exact equality, so rounding in
    // the text would show.
    a.dt = 0.0123456789;
    a.input.dragging = true;
    a.input.dragStart = {10.5f, 20.25f};
    a.input.dragPoint = {11.0f, 19.0f};
    a.input.joystick = {0.3f, -0.7f};
    a.input.joystickHeld = true;
    a.input.focusLost = true;
    a.input.menu.click = true;
    a.input.menu.clickPoint = {100.0f, 50.0f};
    app::Replay::Frame b = a;
    b.input.menu.click = false;
    b.dt = 0.1;
    b.input.dragPoint = {30.0f, 5.0f};
    b.screen = {800, 600};
    // The second value needs all 64 bits: it is above the largest signed 64-bit integer and has no
    // exact double, so reading it through either type would change it.
    b.check = app::Replay::Check{12, 0xfedcba9876543210ull};
    const std::string second = app::Replay::FrameLine(2, b, a);
    EXPECT_EQ(second.find("\"from\""), std::string::npos) << second;  // unchanged fields are not repeated

    const auto file = std::filesystem::temp_directory_path() / ("replay-roundtrip-" + std::to_string(::getpid()));
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before Load opens it.
    std::ofstream(file) << app::Replay::HeaderLine(header) << app::Replay::FrameLine(1, a, app::Replay::Start(header))
                        << second;
    std::ostringstream warnings;
    const app::Replay r = app::Replay::Load(file, true, warnings);
    // Removed before the first ASSERT, so a failed check leaves no file behind. The checks below
    // work from the loaded frames alone.
    std::filesystem::remove(file);
    ASSERT_EQ(r.frames().size(), 2u);
    EXPECT_EQ(r.header().level, "new_lvl_2");
    EXPECT_EQ(r.header().seed, 9u);
    EXPECT_EQ(r.header().screen, glm::ivec2(720, 1280));
    const auto& f = r.frames();
    EXPECT_EQ(f[0].dt, a.dt);
    EXPECT_TRUE(f[0].input.focusLost && f[0].input.menu.click);
    EXPECT_EQ(f[0].input.menu.clickPoint, a.input.menu.clickPoint);
    EXPECT_EQ(f[0].screen, glm::ivec2(720, 1280));
    // The second frame did not change this field, so its value has to be carried over from the
    // first.
    EXPECT_EQ(f[1].input.dragStart, a.input.dragStart);
    EXPECT_EQ(f[1].input.dragPoint, b.input.dragPoint);
    EXPECT_EQ(f[1].input.joystick, a.input.joystick);
    EXPECT_TRUE(f[1].input.dragging && f[1].input.joystickHeld);
    EXPECT_FALSE(f[1].input.menu.click);
    EXPECT_TRUE(f[1].input.focusLost);
    EXPECT_EQ(f[1].screen, glm::ivec2(800, 600));
    EXPECT_EQ(f[1].check, b.check);
}

TEST(ReplayFileTest, MenuPressesAndClicksAreRecordedFrameByFrame) {
    const app::Replay::Header header{"v", "new_lvl_1", 1, false, {1280, 720}, nullptr};
    app::Replay::Frame a = app::Replay::Start(header);
    a.dt = test::kFrame;
    a.input.menu.pause = true;
    a.input.menu.down = true;
    a.input.menu.click = true;
    a.input.menu.clickPoint = {640.0f, 300.5f};
    app::Replay::Frame b = a;
    // Everything but the menu stays as in the first frame. Presses must not be carried forward the
    // way a held drag is, or one click would act again on the next frame.
    b.input.menu = {};
    const auto file = std::filesystem::temp_directory_path() / ("replay-menu-" + std::to_string(::getpid()));
    std::ofstream(file) << app::Replay::HeaderLine(header) << app::Replay::FrameLine(1, a, app::Replay::Start(header))
                        << app::Replay::FrameLine(2, b, a);
    std::ostringstream warnings;
    const app::Replay r = app::Replay::Load(file, true, warnings);
    std::filesystem::remove(file);
    ASSERT_EQ(r.frames().size(), 2u);
    const auto& first = r.frames()[0].input.menu;
    EXPECT_TRUE(first.pause && first.down && first.click);
    EXPECT_FALSE(first.up || first.confirm);
    EXPECT_EQ(first.clickPoint, glm::vec2(640.0f, 300.5f));
    const auto& second = r.frames()[1].input.menu;
    EXPECT_FALSE(second.pause || second.down || second.click) << "presses last one frame";
}

class ReplayCommandTest : public SimRun {};

TEST_F(ReplayCommandTest, ARecordedLossOfFocusPausesTheReplayedGame) {
    const app::Replay::Header header{app::Replay::GameVersion(), "new_lvl_1", 5, false, {1280, 720}, nullptr};
    std::string text = app::Replay::HeaderLine(header);
    app::Replay::Frame previous = app::Replay::Start(header);
    for (int i = 1; i <= 30; ++i) {
        app::Replay::Frame f = previous;
        f.dt = test::kFrame;
        // True for frame 10 alone and false again from frame 11, so the pause has to outlast the
        // signal to be seen after frame 30.
        f.input.focusLost = i == 10;
        text += app::Replay::FrameLine(static_cast<std::uint64_t>(i), f, previous);
        previous = f;
    }
    File("rec.jsonl", text);
    const auto state = dir / "state.json";
    ASSERT_EQ(Run("sim --replay " + (dir / "rec.jsonl").string() + " --state " + state.string()).code, 0);
    const auto objects = nlohmann::json::parse(Slurp(state))["objects"];
    const auto screen =
        std::find_if(objects.begin(), objects.end(), [](const auto& o) { return o["name"] == "Screen"; });
    ASSERT_NE(screen, objects.end());
    EXPECT_TRUE((*screen)["activeSelf"].get<bool>()) << "the pause screen is up";
}

// One run of the replay command with its expected result. In the cases below, code 0 means it
// replayed, perhaps with a warning, 1 that the recording was refused, 2 that the flags clash and 3
// that the replay diverged from a recorded check.
struct Refusal {
    const char* name;
    std::string text;  // the recording; empty: the path is a folder
    const char* flags;
    int code;
    const char* message;  // part of what stderr says
};

TEST_F(ReplayCommandTest, BadRecordingsAreRefusedOrCutWithTheLineNamed) {
    const std::string good = Recording(90);
    std::string badMiddle = good;  // frame 40, on line 41, loses its time step
    std::size_t line41 = 0;
    for (int line = 1; line < 41; ++line) line41 = badMiddle.find('\n', line41) + 1;
    badMiddle.replace(line41, badMiddle.find('\n', line41) - line41, "{\"f\":40}");
    // Damage is judged by its place. Dropping the last 20 characters spoils only the final line,
    // 91 for 90 frames, and the rest still replays with code 0. A bad line in the middle is
    // refused, since later frames build on it. The diverged case carries a made-up check on frame
    // 60.
    const Refusal cases[] = {
        {"good", good, "", 0, ""},
        {"other version", Recording(30, "0.0.1"), "", 1, "recorded by Stickblast 0.0.1"},
        {"other version forced", Recording(30, "0.0.1"), "--force", 0, "replaying anyway"},
        {"cut mid-line", good.substr(0, good.size() - 20), "", 0, ":91: the last line is cut short"},
        {"bad middle line", badMiddle, "", 1, ":41: \"dt\" is missing"},
        {"not a recording", "{\"t\": 0.5, \"joy\": [0, 1]}\n", "", 1, ":1: not a Stickblast recording"},
        {"empty", "", "", 1, "not a readable recording"},
        {"diverged", Recording(60, app::Replay::GameVersion(), app::Replay::Check{999, 1}), "", 3, "did not reproduce"},
        {"with --level", good, "--level new_lvl_2", 2, "--level cannot go with --replay"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.text.empty() ? dir.string() : File("rec.jsonl", c.text).string();
        const Result r = Run("sim --replay " + path + " " + c.flags);
        EXPECT_EQ(r.code, c.code) << r.err;
        // An empty message is found at position 0, so the good case passes whatever stderr holds.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
}

TEST_F(ReplayCommandTest, AReplayNeverTouchesThePlayersProgress) {
    File("rec.jsonl", Recording(30));
    ASSERT_EQ(Run("sim --replay " + (dir / "rec.jsonl").string()).code, 0);
    // This test puts no store in the folder, so a progress.json found here could only come from
    // the replay.
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "progress.json"));
}

// Plays a match in a real window on a virtual display with the autopilot, recording it, and replays the recording
// headless twice: the bus events and the final state must match the played run's own. Under the sanitizers the
// windowed run does not look for leaks: the window and GL libraries keep allocations (some from libraries they
// unload) that are not the game's; the replays are checked for leaks as usual.
TEST_F(ReplayCommandTest, APlayedMatchReplaysToTheSameEventsAndState) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run for a window";
    const std::string d = dir.string();
    // The command goes through a shell, hence the single quotes around the screen argument.
    // xvfb-run -a picks a free display number, and the dummy audio driver spares the run a sound
    // device.
    const std::string play =
        "xvfb-run -a -s '-screen 0 1280x720x24' env SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " +
        std::string(STICKBLAST_BINARY) + " play --level new_lvl_2 --autoplay --data-dir " + d + "/data --record " + d +
        "/rec.jsonl --trace " + d + "/play.trace --state " + d + "/play.state --screenshot " + d +
        "/shot.png --at 3 > " + d + "/out 2> " + d + "/err";
    ASSERT_EQ(WEXITSTATUS(std::system(play.c_str())), 0) << Slurp(dir / "err");
    const std::string played = Slurp(dir / "play.trace");
    // Makes sure a match really began; otherwise two empty traces would compare equal below.
    ASSERT_NE(played.find("OnGameStarted"), std::string::npos);
    // The second pass shows that a replay leaves nothing behind in the folder that would change
    // the next one.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const Result r =
            Run("sim --replay " + d + "/rec.jsonl --trace " + d + "/sim.trace --state " + d + "/sim.state");
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(LastLine(r.out)["replay"]["divergedAt"].is_null());
        EXPECT_EQ(Slurp(dir / "sim.trace"), played);
        EXPECT_EQ(Slurp(dir / "sim.state"), Slurp(dir / "play.state"));
    }
}

}  // namespace
