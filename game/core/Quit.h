#pragma once

#include "engine/core/Component.h"

// Quits the application when the back (Escape) key is pressed.
class Quit : public engine::Component {
  protected:
    void OnFrame() override;
};
