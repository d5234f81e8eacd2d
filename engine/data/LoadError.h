#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A scene, template or asset file that cannot be loaded. Carries every problem found, each as
// "<file>: <json path>: <problem>"; what() lists them one per line.
class LoadError : public std::runtime_error {
  public:
    explicit LoadError(std::vector<std::string> problems);

    const std::vector<std::string>& problems() const { return problems_; }

  private:
    std::vector<std::string> problems_;
};

}  // namespace engine
