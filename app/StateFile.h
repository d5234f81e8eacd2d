#pragma once

#include <string>

namespace engine {
class Scene;
}

namespace app {

// Writes the scene's state (every object and every component's declared fields) as JSON; throws
// std::runtime_error naming the file when it cannot be written.
void WriteStateFile(const std::string& file, const engine::Scene& scene);

}  // namespace app
