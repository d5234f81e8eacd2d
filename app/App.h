#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace app {

// The stickblast executable: parses the command line and runs the chosen command.
class App {
  public:
    // Returns the process exit code: 0 success, 1 failure, 2 bad usage.
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}  // namespace app
