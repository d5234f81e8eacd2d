#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"

namespace engine {

// Calls an operation of another component by name (Component::Operations), as set in a scene file:
// "target" (a component reference) and "operation". Loading checks that the target offers the operation.
class OperationCaller : public Component {
  public:
    Component* target = nullptr;
    std::string operation;

    void Fields(FieldVisitor& v) override;

    // What is wrong with the binding, if the target lacks the operation; an unset target is left to Call().
    std::optional<std::string> CheckOperation() const;

  protected:
    // Runs the operation now. A missing or destroyed target, or a missing operation, is reported once with
    // the object's path and the call is skipped.
    void Call();

  private:
    void ReportOnce(const std::string& problem);

    bool reported_ = false;
};

}  // namespace engine
