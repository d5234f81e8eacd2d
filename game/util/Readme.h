#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "game/util/ReadmeSection.h"

// An editor note kept with the assets: an icon, a title, sections of text, and whether the editor layout was
// already loaded for it.
class Readme : public engine::Asset {
  public:
    std::string icon;
    std::string title;
    std::vector<ReadmeSection> sections;
    bool loadedLayout = false;

    void Fields(engine::FieldVisitor& v) override;
};
