/*
 * Checks how RegularFile::Read reports a file within its byte limit, one beyond it and one that is
 * not there. The fixture's scratch folder carries the process id and is removed with its contents
 * after each test, so files and links from one test can't affect the next.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/RegularFile.h"

namespace {

namespace fs = std::filesystem;
using engine::RegularFile;
using Status = RegularFile::Status;

class RegularFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("sb-regular-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(RegularFileTest, ReadsAWholeFileUpToTheLimit) {
    std::ofstream(dir_ / "f") << std::string(100, 'a');
    // The limit is inclusive: 100 bytes pass a limit of 100 and fail one of 99, where the text
    // comes back empty rather than cut short.
    const RegularFile::Result fits = RegularFile::Read(dir_ / "f", 100);
    EXPECT_EQ(fits.status, Status::Read);
    EXPECT_EQ(fits.text, std::string(100, 'a'));
    const RegularFile::Result over = RegularFile::Read(dir_ / "f", 99);
    EXPECT_EQ(over.status, Status::TooLarge);
    EXPECT_EQ(over.problem, "is larger than 99 bytes");
    EXPECT_TRUE(over.text.empty());
}

TEST_F(RegularFileTest, MissingFilesAndDanglingLinksAreMissing) {
    // The target is never created, so the link itself exists but following it finds nothing.
    fs::create_symlink(dir_ / "nowhere", dir_ / "link");
    EXPECT_EQ(RegularFile::Read(dir_ / "absent", 10).status, Status::Missing);
    EXPECT_EQ(RegularFile::Read(dir_ / "link", 10).status, Status::Missing);
}

// Kernel files report a size of 0 and grow as they are read: the limit holds for what is read, too.
TEST_F(RegularFileTest, AFileLongerThanItsReportedSizeIsStillHeldToTheLimit) {
    const RegularFile::Result read = RegularFile::Read("/proc/self/maps", 16);
    EXPECT_EQ(read.status, Status::TooLarge);
}

}  // namespace
