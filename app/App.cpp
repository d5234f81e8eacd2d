#include "app/App.h"

#include "app/CommandLine.h"

namespace app {

int App::Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    try {
        const Options options = ParseCommandLine(args);
        (void)options;
        out << "";
        return 0;
    } catch (const UsageError& e) {
        err << "stickblast: " << e.what() << "\n" << Usage();
        return 2;
    }
}

}  // namespace app
