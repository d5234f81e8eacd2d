/*
 * Passes the light's colours, strengths and shadow switch to a FieldVisitor; of the numbers,
 * intensity alone is given no upper limit.
 */
#include "engine/render/DirectionalLight.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void DirectionalLight::Fields(FieldVisitor& v) {
    v.Field("color", color_, field::Range(0, 1));
    v.Field("intensity", intensity_, field::AtLeast(0));
    v.Field("skyColor", skyColor_, field::Range(0, 1));
    v.Field("groundColor", groundColor_, field::Range(0, 1));
    v.Field("shadowStrength", shadowStrength_, field::Range(0, 1));
    v.Field("shadows", shadows_);
}

}  // namespace engine
