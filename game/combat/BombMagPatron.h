#pragma once

#include "engine/ui/ColumnIcon.h"

// One icon of the bomb magazine: lit (body and outline in colour, a short pulse) or darkened.
class BombMagPatron : public engine::ColumnIcon {
  public:
    void Charged(bool charged) override;
};
