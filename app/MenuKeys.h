#pragma once

#include <array>
#include <string_view>

#include "engine/platform/Input.h"

namespace app {

// The menu keys of the input by the names scripts and recordings write them.
class MenuKeys {
  public:
    struct Key {
        std::string_view name;
        bool engine::Input::MenuPresses::*pressed;
    };
    static const std::array<Key, 6>& All();
    // The key of that name, or null.
    static bool engine::Input::MenuPresses::*Find(std::string_view name);
};

}  // namespace app
