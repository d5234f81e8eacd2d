#include "engine/data/ProblemList.h"

#include <algorithm>

#include "engine/data/LoadError.h"

namespace engine {

void ProblemList::Add(std::string_view jsonPath, std::string_view problem) {
    std::string line = file_ + ": ";
    if (!jsonPath.empty()) line.append(jsonPath).append(": ");
    line.append(problem);
    items_.push_back(std::move(line));
}

void ProblemList::Merge(const std::vector<std::string>& others) {
    for (const std::string& line : others)
        if (std::find(items_.begin(), items_.end(), line) == items_.end()) items_.push_back(line);
}

void ProblemList::ThrowIfAny() const {
    if (!items_.empty()) throw LoadError(items_);
}

}  // namespace engine
