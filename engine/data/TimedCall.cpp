#include "engine/data/TimedCall.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void TimedCall::Fields(FieldVisitor& v) {
    OperationCaller::Fields(v);
    v.Field("delay", delay, field::AtLeast(0).Units("s"));
}

void TimedCall::OnFirstFrame() {
    Invoke(operation, delay, [this] { Call(); });
}

}  // namespace engine
