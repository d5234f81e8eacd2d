/*
 * Runs the level list checker over a table of small lists and compares its errors and warnings
 * with the expected ones, word for word and in order. A lookup in a fixed set of names takes the
 * place of level files on disk. A separate test covers how a level's description is found.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/LevelListCheck.h"
#include "game/core/Levels_data.h"

namespace {

using Names = std::vector<std::string>;

// Both expected lists are compared in full, so an empty one means that nothing of that kind may be
// reported.
struct ListCase {
    std::string name;
    Names one, two, three;
    std::vector<LevelDescription> descriptions;
    Names errors;  // each expected line, without the file label
    Names warnings;
};

void PrintTo(const ListCase& c, std::ostream* os) {
    *os << c.name;
}

// Levels with a file: A, B, C.
const std::set<std::string> kFiles = {"A", "B", "C"};
// Describes all three levels, so a case that uses it must put each of them in a chapter or expect
// an error for the one left out, as "ListedTwiceInOneChapter" does for C.
const std::vector<LevelDescription> kAll = {{"A", "a"}, {"B", "b"}, {"C", "c"}};

// After the name come chapters 1 to 3, the descriptions, the errors and the warnings. Positions in
// the messages count from 0: in A, B, A the repeated A is at /fields/Levels_chapter_1/2 and refers
// back to 0.
const std::vector<ListCase> kCases = {
    {"Clean", {"A", "B"}, {"C"}, {}, kAll, {}, {}},
    {"EmptyFirstChapter",
     {},
     {"A"},
     {},
     {{"A", "a"}},
     {"/fields/Levels_chapter_1: the first chapter lists no level"},
     {}},
    {"MissingLevelFile",
     {"A"},
     {},
     {"X"},
     {{"A", "a"}, {"X", "x"}},
     {"/fields/Levels_chapter_3/0: no level file for \"X\""},
     {}},
    {"ListedTwiceInOneChapter",
     {"A", "B", "A"},
     {},
     {},
     kAll,
     {"/fields/descriptions/2/scene: \"C\" is in no chapter"},
     {"/fields/Levels_chapter_1/2: \"A\" is listed already at /fields/Levels_chapter_1/0; play always goes on "
      "after that first entry"}},
    {"ListedInTwoChapters",
     {"A", "B"},
     {"C", "B"},
     {},
     kAll,
     {},
     {"/fields/Levels_chapter_2/1: \"B\" is listed already at /fields/Levels_chapter_1/1; play always goes on "
      "after that first entry"}},
    {"UndescribedLevel",
     {"A", "B"},
     {},
     {},
     {{"A", "a"}},
     {},
     {"/fields/Levels_chapter_1/1: \"B\" has no entry in /fields/descriptions"}},
    {"DescribedTwice",
     {"A"},
     {},
     {},
     {{"A", "a"}, {"A", "again"}},
     {},
     {"/fields/descriptions/1: a second description of \"A\" (the one at /fields/descriptions/0 is shown)"}},
};

// Checks that each line starts with the file label and then cuts it off, so the table needn't
// repeat it.
Names WithoutLabel(const Names& lines) {
    Names out;
    for (const auto& l : lines) {
        EXPECT_TRUE(l.starts_with("data/Levels.json: ")) << l;
        out.push_back(l.substr(std::string("data/Levels.json: ").size()));
    }
    return out;
}

class LevelListCheckTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(LevelListCheckTest, ReportsEachProblemOnceNamingFilePathAndProblem) {
    const ListCase& c = GetParam();
    Levels_data list;
    list.Levels_chapter_1 = c.one;
    list.Levels_chapter_2 = c.two;
    list.Levels_chapter_3 = c.three;
    list.descriptions = c.descriptions;
    const auto report = app::LevelListCheck::Run(list, "data/Levels.json",
                                                 [](const std::string& scene) { return kFiles.contains(scene); });
    EXPECT_EQ(WithoutLabel(report.errors), c.errors);
    EXPECT_EQ(WithoutLabel(report.warnings), c.warnings);
}

// The case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lists, LevelListCheckTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return info.param.name; });

TEST(LevelsDataTest, DescriptionIsTheFirstLineListedForTheSceneAndEmptyWithoutOne) {
    Levels_data list;
    list.descriptions = {{"A", "first"}, {"A", "second"}, {"B", "b"}};
    // The first of two descriptions wins, in line with the checker's warning that the earlier one
    // is shown.
    EXPECT_EQ(list.Description("A"), "first");
    EXPECT_EQ(list.Description("B"), "b");
    EXPECT_EQ(list.Description("Z"), "");
}

}  // namespace
