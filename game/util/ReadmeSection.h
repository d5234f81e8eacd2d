#pragma once

#include <string>

namespace engine {
class FieldVisitor;
}

// One section of an editor note: a heading, its text and an optional link.
struct ReadmeSection {
    std::string heading;
    std::string text;
    std::string linkText;
    std::string url;

    void Fields(engine::FieldVisitor& v);
};
