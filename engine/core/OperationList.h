#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// The operations a component offers to be called by name from scene files (buttons, timed calls).
class OperationList {
  public:
    void Add(std::string_view name, std::function<void()> fn) { ops_.emplace_back(std::string(name), std::move(fn)); }
    const std::function<void()>* Find(std::string_view name) const {
        for (const auto& [n, fn] : ops_)
            if (n == name) return &fn;
        return nullptr;
    }
    const std::vector<std::pair<std::string, std::function<void()>>>& all() const { return ops_; }

  private:
    std::vector<std::pair<std::string, std::function<void()>>> ops_;
};

}  // namespace engine
