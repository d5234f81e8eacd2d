#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "game/core/ColiseumMatsData.h"

// The arena materials per level: entry n - 1 for level number n, and the materials used where an entry
// leaves one unset.
class ColiseumData : public engine::Asset {
  public:
    std::vector<ColiseumMatsData> coliseumMatsData;
    engine::Material* unbreakableMat_default = nullptr;
    engine::Material* wallMat_default = nullptr;
    engine::Material* floorMat_default = nullptr;

    void Fields(engine::FieldVisitor& v) override;
};
