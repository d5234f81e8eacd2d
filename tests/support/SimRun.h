#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace test {

// Runs the real stickblast executable with a fresh data folder per test, and reads what it wrote.
class SimRun : public ::testing::Test {
  public:
    struct Result {
        int code;
        std::string out, err;
    };

    static std::string Slurp(const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The one-line JSON summary a sim run prints last.
    static nlohmann::json LastLine(const std::string& out) {
        const auto end = out.find_last_not_of('\n');
        const auto start = out.rfind('\n', end);
        return nlohmann::json::parse(out.substr(start == std::string::npos ? 0 : start + 1, end + 1));
    }
    static std::vector<nlohmann::json> TraceLines(const std::filesystem::path& p) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(p);
        for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
        return lines;
    }
    // The trace lines of one event, in order.
    static std::vector<nlohmann::json> EventsNamed(const std::vector<nlohmann::json>& trace, const std::string& name) {
        std::vector<nlohmann::json> found;
        for (const auto& l : trace)
            if (l.value("event", "") == name) found.push_back(l);
        return found;
    }
    // A level file of the test data folder, as --level takes it.
    static std::string TestLevel(const std::string& name) {
        return std::string(STICKBLAST_TEST_DIR) + "/data/" + name + ".json";
    }

    // One folder per test and process: ctest runs the tests of a suite side by side, and so may two checkouts.
    static std::string UniqueFolderName() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "stickblast-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                           std::to_string(::getpid());
        for (char& c : name)
            if (c == '/') c = '_';
        return name;
    }

  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / UniqueFolderName();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "data");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    Result Run(const std::string& args) const { return RunWith("", args); }
    // A run that draws loads the display module and the GL driver, whose worker threads can crash LeakSanitizer's
    // stop-the-world pass at exit; leaks are still looked for in every other run and in the in-process render tests.
    Result RunDrawing(const std::string& args) const { return RunWith("env ASAN_OPTIONS=detect_leaks=0 ", args); }
    Result RunWith(const std::string& prefix, const std::string& args) const {
        const std::string cmd = prefix + std::string(STICKBLAST_BINARY) + " " + args + " > " + (dir / "out").string() +
                                " 2> " + (dir / "err").string();
        const int status = std::system(cmd.c_str());
        return {WEXITSTATUS(status), Slurp(dir / "out"), Slurp(dir / "err")};
    }
    std::string Sim(const std::string& args) const { return "sim --data-dir " + (dir / "data").string() + " " + args; }
    std::filesystem::path File(const std::string& name, const std::string& text) const {
        const std::filesystem::path p = dir / name;
        std::ofstream(p) << text;
        return p;
    }

    std::filesystem::path dir;
};

}  // namespace test
