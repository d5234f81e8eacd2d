#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

// One line about a level of the list, for the level listing: what a player meets there first.
struct LevelDescription {
    std::string scene;
    std::string text;

    void Fields(engine::FieldVisitor& v);
};
