/*
 * Checks which boxes are reported as changed when one set of pieces replaces another. Each case
 * updates twice, with a list before and a list after, and compares the x extents of the boxes that
 * come back. Pieces are matched by their number, not by their place in the list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nav/NavFootprints.h"

namespace {

using engine::NavBounds;
using engine::NavFootprints;

// A box one unit wide around x: At(5) runs from 4.5 to 5.5.
NavBounds At(float x) {
    return NavBounds::Around({x, 0.0f, 0.0f}, glm::vec3(0.5f));
}

struct Case {
    const char* label;
    std::vector<NavFootprints::Piece> before;
    std::vector<NavFootprints::Piece> after;
    // A moved piece counts twice, at its old place and at its new one: from 5 to 6 gives {5, 6}.
    std::vector<float> changedAt;  // x of each changed box, in order
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.label;
}

class NavFootprintsTest : public ::testing::TestWithParam<Case> {};

TEST_P(NavFootprintsTest, ReportsTheBoxesOfPiecesThatWentAppearedOrMoved) {
    const Case& c = GetParam();
    NavFootprints footprints;
    // The result is dropped, as this call only sets what the next is compared with.
    footprints.Update(c.before);
    const std::vector<NavBounds> changed = footprints.Update(c.after);
    ASSERT_EQ(changed.size(), c.changedAt.size()) << c.label;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        EXPECT_FLOAT_EQ(changed[i].min.x, c.changedAt[i] - 0.5f) << c.label << " #" << i;
        EXPECT_FLOAT_EQ(changed[i].max.x, c.changedAt[i] + 0.5f) << c.label << " #" << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NavFootprintsTest,
    ::testing::Values(Case{"nothing changed", {{1, At(0)}, {2, At(5)}}, {{1, At(0)}, {2, At(5)}}, {}},
                      Case{"a wall fell", {{1, At(0)}, {2, At(5)}, {3, At(9)}}, {{1, At(0)}, {3, At(9)}}, {5}},
                      Case{"a wall appeared", {{1, At(0)}}, {{1, At(0)}, {4, At(7)}}, {7}},
                      Case{"a wall moved", {{1, At(0)}, {2, At(5)}}, {{1, At(0)}, {2, At(6)}}, {5, 6}},
                      Case{"pieces come in any order", {{2, At(5)}, {1, At(0)}}, {{3, At(8)}, {1, At(0)}}, {5, 8}},
                      Case{"all gone", {{1, At(0)}, {2, At(5)}}, {}, {0, 5}}),
    [](const auto& info) {
        // GoogleTest names may not hold spaces, so the label cannot be used as it is.
        std::string name = info.param.label;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// With nothing to compare against, each piece counts as new.
TEST(NavFootprintsFirstUpdate, ReportsEveryPiece) {
    NavFootprints footprints;
    EXPECT_EQ(footprints.Update({{1, At(0)}, {2, At(5)}}).size(), 2u);
    EXPECT_EQ(footprints.pieces().size(), 2u);
}

}  // namespace
