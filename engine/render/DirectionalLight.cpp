#include "engine/render/DirectionalLight.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void DirectionalLight::Fields(FieldVisitor& v) {
    v.Field("color", color_);
    v.Field("intensity", intensity_);
    v.Field("skyColor", skyColor_);
    v.Field("groundColor", groundColor_);
    v.Field("shadowStrength", shadowStrength_);
    v.Field("shadows", shadows_);
}

}  // namespace engine
