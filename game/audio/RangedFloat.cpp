/*
 * Exposes the two bounds and draws between them with the caller's generator, keeping no random
 * state.
 */
#include "game/audio/RangedFloat.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Random.h"

void RangedFloat::Fields(engine::FieldVisitor& v) {
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
}

float RangedFloat::Draw(engine::Random& random) const {
    return random.Range(minValue, maxValue);
}
