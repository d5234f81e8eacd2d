#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The problems found in one file while it is read, each worded "<file>: <json path>: <problem>".
class ProblemList {
  public:
    explicit ProblemList(std::string file) : file_(std::move(file)) {}

    const std::string& file() const { return file_; }
    // A problem at a JSON path ("/objects/0/name"); an empty path is the file as a whole.
    void Add(std::string_view jsonPath, std::string_view problem);
    // Problems of another file this one depends on (a template, an asset); each is kept once.
    void Merge(const std::vector<std::string>& others);

    bool empty() const { return items_.empty(); }
    const std::vector<std::string>& items() const { return items_; }
    // Throws LoadError with every problem, if there is any.
    void ThrowIfAny() const;

  private:
    std::string file_;
    std::vector<std::string> items_;
};

}  // namespace engine
