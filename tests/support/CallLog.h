#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace test {

// A shared list of "who:what" lines, in the order things happened.
struct CallLog {
    std::vector<std::string> lines;
    void Add(const std::string& who, const std::string& what) { lines.push_back(who + ":" + what); }
    // The lines of one callback ("Frame" matches "A:Frame", not "A:AfterFrame"), in order.
    std::vector<std::string> Only(const std::string& what) const {
        const std::string suffix = ":" + what;
        std::vector<std::string> out;
        for (const auto& l : lines)
            if (l.size() > suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
                out.push_back(l);
        return out;
    }
};

// Records every lifecycle callback it receives under its object's name.
class Recorder : public engine::Component {
  public:
    explicit Recorder(CallLog& log) : log_(&log) {}
    std::string who() const { return object().name(); }

  protected:
    void OnWake() override { log_->Add(who(), "Wake"); }
    void OnEnabled() override { log_->Add(who(), "Enabled"); }
    void OnDisabled() override { log_->Add(who(), "Disabled"); }
    void OnFirstFrame() override { log_->Add(who(), "FirstFrame"); }
    void OnFrame() override { log_->Add(who(), "Frame"); }
    void OnAfterFrame() override { log_->Add(who(), "AfterFrame"); }
    void OnPhysicsStep() override { log_->Add(who(), "Physics"); }

    CallLog* log_;
};

}  // namespace test
