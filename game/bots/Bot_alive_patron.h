#pragma once

#include "engine/ui/ColumnIcon.h"

// One icon of the enemies-alive counter: lit for a living enemy, dark (outline only) once it died; it pops
// either way, so a death is seen on the counter.
class Bot_alive_patron : public engine::ColumnIcon {
  public:
    void Charged(bool charged) override;
};
