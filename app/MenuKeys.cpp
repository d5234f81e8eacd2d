/*
 * Holds one table that pairs each menu key's name with its member of MenuPresses, so that finding
 * a key by name and walking over the keys both work from the same list.
 */
#include "app/MenuKeys.h"

namespace app {

const std::array<MenuKeys::Key, 6>& MenuKeys::All() {
    using P = engine::Input::MenuPresses;
    static const std::array<Key, 6> keys = {{{"pause", &P::pause},
                                             {"up", &P::up},
                                             {"down", &P::down},
                                             {"left", &P::left},
                                             {"right", &P::right},
                                             {"confirm", &P::confirm}}};
    return keys;
}

bool engine::Input::MenuPresses::*MenuKeys::Find(std::string_view name) {
    for (const Key& k : All())
        if (k.name == name) return k.pressed;
    return nullptr;
}

}  // namespace app
