#pragma once

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Scene;

// The scene as it stands, for --state files and tests: {"scene", "time", "frame", "objects": [...]}, every
// object not destroyed in creation order with its name, id, tag, layer, activeSelf, activeInHierarchy, parent
// id (null at the top), world position, rotation (Euler degrees) and scale, and its components with type,
// enabled flag and every declared field (references as FieldDumper names them); then "schema": for each class
// present, the limits, units and required marks its fields declare, by field name, kept apart so the values
// read as the files write them.
nlohmann::json DumpState(const Scene& scene);

}  // namespace engine
