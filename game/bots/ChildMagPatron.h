#pragma once

#include "engine/ui/ColumnIcon.h"

// One icon of the freed-children counter: lit with a pop when a child is freed; an unlit icon shows only its
// outline and does not pop.
class ChildMagPatron : public engine::ColumnIcon {
  public:
    void Charged(bool charged) override;
};
