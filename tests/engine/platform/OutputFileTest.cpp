/*
 * Checks that text handed to an OutputFile in pieces reaches the disk complete, and that a failed
 * open or write surfaces as a std::runtime_error holding the path and the system's reason. The
 * failure cases turn exceptions into strings through ThrownBy, so one equality check covers both
 * that something was thrown and what it said.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/platform/OutputFile.h"

namespace {

namespace fs = std::filesystem;
using engine::OutputFile;

// An empty result means nothing was thrown; any exception other than a runtime_error passes
// through and fails the test.
std::string ThrownBy(const std::function<void()>& act) {
    try {
        act();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return {};
}

TEST(OutputFileTest, WritesEverythingAcrossManyBuffers) {
    const fs::path file = fs::temp_directory_path() / ("sb-output-" + std::to_string(::getpid()));
    std::string text;
    for (int i = 0; i < 200000; ++i) text += std::to_string(i) + "\n";  // well over one buffer
    {
        OutputFile out(file);
        // substr clamps the last piece: the text has 1288890 bytes, so the final write carries
        // 890.
        for (std::size_t at = 0; at < text.size(); at += 1000) out.Write(std::string_view(text).substr(at, 1000));
        out.Close();
    }
    std::ostringstream read;
    read << std::ifstream(file).rdbuf();
    EXPECT_TRUE(read.str() == text);
    fs::remove(file);
}

// A full disk shows at a write or at the close, never afterwards as a short file taken for a whole one.
TEST(OutputFileTest, AFailedWriteOrOpenIsAnErrorNamingTheFile) {
    EXPECT_EQ(ThrownBy([] { OutputFile::WriteAll("/dev/full", "x"); }),
              "/dev/full: cannot write: No space left on device");
    EXPECT_EQ(ThrownBy([] {
                  OutputFile out("/dev/full");
                  out.Write(std::string(1 << 20, 'x'));
                  out.Write("more");
                  out.Close();
              }),
              "/dev/full: cannot write: No space left on device");
    EXPECT_EQ(ThrownBy([] { OutputFile out("/nonexistent/folder/file"); }),
              "/nonexistent/folder/file: cannot write: No such file or directory");
}

}  // namespace
