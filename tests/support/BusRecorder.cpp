/*
 * Turns one raised event into a line such as "Name(a, b)", or "Name()" without arguments, and
 * appends it.
 */
#include "tests/support/BusRecorder.h"

namespace test {

void BusRecorder::Record(std::string_view event, const std::vector<std::string>& args) {
    std::string line(event);
    line += '(';
    for (std::size_t i = 0; i < args.size(); ++i) line += (i ? ", " : "") + args[i];
    lines_.push_back(line + ')');
}

}  // namespace test
