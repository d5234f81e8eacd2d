#include "app/StateFile.h"

#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/data/StateWriter.h"

namespace app {

void WriteStateFile(const std::string& file, const engine::Scene& scene) {
    std::ofstream out(file, std::ios::trunc);
    if (!out) throw std::runtime_error(file + ": cannot write the state file");
    out << engine::DumpState(scene).dump(2) << "\n";
}

}  // namespace app
