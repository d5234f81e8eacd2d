#include "engine/data/OperationCaller.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/OperationList.h"
#include "engine/core/SceneObject.h"

namespace engine {

void OperationCaller::Fields(FieldVisitor& v) {
    v.Field("target", target, field::Required());
    v.Field("operation", operation);
}

std::optional<std::string> OperationCaller::CheckOperation() const {
    if (!target) return std::nullopt;
    OperationList ops;
    target->Operations(ops);
    if (ops.Find(operation)) return std::nullopt;
    return std::string(target->typeName()) + " has no operation \"" + operation + "\"";
}

void OperationCaller::Call() {
    if (!target || target->object().destroyed()) {
        ReportOnce(std::string(typeName()) + " has no target to call \"" + operation + "\" on");
        return;
    }
    OperationList ops;
    target->Operations(ops);
    if (const auto* fn = ops.Find(operation)) {
        (*fn)();
        return;
    }
    ReportOnce(*CheckOperation());
}

void OperationCaller::ReportOnce(const std::string& problem) {
    if (reported_) return;
    reported_ = true;
    Log::Error(problem, &object());
}

}  // namespace engine
