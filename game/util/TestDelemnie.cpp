/*
 * Recomputes one remainder every frame.
 */
#include "game/util/TestDelemnie.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"

void TestDelemnie::Fields(engine::FieldVisitor& v) {
    v.Field("a", a);
    v.Field("b", b);
    v.Field("result", result);
}

void TestDelemnie::OnFrame() {
    // The sign follows `a`: -7 and 3 give -1.
    result = std::fmod(a, b);
}
