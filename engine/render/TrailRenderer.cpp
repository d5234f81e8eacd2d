#include "engine/render/TrailRenderer.h"

#include "engine/core/FieldVisitor.h"

namespace engine {

void TrailRenderer::Fields(FieldVisitor& v) {
    v.Field("emitting", emitting_);
    v.Field("time", time_);
    v.Field("width", width_);
    v.Field("color", color_);
}

}  // namespace engine
