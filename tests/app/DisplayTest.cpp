/*
 * Checks the error texts given when the display module can't be loaded, and that a headless
 * simulator run opens no window or drawing library, judged by the dynamic loader's own log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "app/Display.h"
#include "tests/support/SimRun.h"

namespace {

std::string LoadFailure(const std::filesystem::path& module) {
    try {
        app::Display::Load(module);
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    // Reached only when the load succeeds, so the searches for an error text then fail.
    return "";
}

TEST(DisplayTest, AMissingModuleIsAnErrorNamingItsFile) {
    const std::string why = LoadFailure("/nonexistent/libstickblast_display.so");
    EXPECT_NE(why.find("/nonexistent/libstickblast_display.so: cannot load the display module"), std::string::npos)
        << why;
}

TEST(DisplayTest, ALibraryWithoutTheEntryPointIsNotTheModule) {
    const std::string why = LoadFailure("libm.so.6");
    EXPECT_NE(why.find("libm.so.6: not the display module"), std::string::npos) << why;
}

class DisplayLoadingTest : public test::SimRun {};

// The dynamic loader names every library it opens; a run that draws nothing opens neither SDL2 nor OpenGL.
TEST_F(DisplayLoadingTest, AHeadlessRunLoadsNoWindowOrDrawingLibrary) {
    // The loader reads this variable when a process starts, so it acts on the simulator run
    // launched below. It is unset before the assertions, because a failing ASSERT leaves the test
    // at once.
    setenv("LD_DEBUG", "files", 1);
    const Result r = Run(Sim("--level new_lvl_1 --seconds 0.1"));
    unsetenv("LD_DEBUG");
    ASSERT_EQ(r.code, 0) << r.err;
    // With an empty log the searches below would pass without proving anything.
    ASSERT_NE(r.err.find("libstdc++"), std::string::npos) << "the loader's log is missing";
    for (const char* library : {"libSDL2", "libGL", "libEGL", "libOpenGL", app::Display::kModuleFile})
        EXPECT_EQ(r.err.find(library), std::string::npos) << library;
}

}  // namespace
