#pragma once

#include <string>
#include <vector>

namespace test {

// The scenes of the shipped level list in campaign order, chapter by chapter.
std::vector<std::string> ListedLevels();

}  // namespace test
