#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    // Keep the batches' storage: the same scene fills the same batches frame after frame.
    for (Batch& b : batches) b.instances.clear();
    for (std::vector<Batch>& mode : outlines)
        for (Batch& b : mode) b.instances.clear();
    specials.clear();
    particles.clear();
    trails.clear();
    decals.clear();
    depthCameras.clear();
    hasCamera = false;
}

std::size_t DrawList::InstanceCount() const {
    std::size_t n = 0;
    for (const Batch& b : batches) n += b.instances.size();
    return n;
}

}  // namespace engine
