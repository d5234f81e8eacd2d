/*
 * Builds test names out of free text and numbers, turning signs, points and punctuation into words
 * or underscores.
 */
#include "tests/support/TestName.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace test {

std::string TestName(std::string_view text) {
    std::string name;
    bool gap = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool minus = c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]));
        if (minus) {
            if (!name.empty()) name += '_';
            name += "minus";
            gap = false;
        } else if (std::isalnum(static_cast<unsigned char>(c))) {
            // A gap is written just before the next kept character, so leading and trailing
            // punctuation leaves no underscore: "(a, b)" gives "a_b".
            if (gap && !name.empty()) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name.empty() ? "unnamed" : name;
}

std::string NumberName(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", std::abs(value));
    // Three fixed decimals guarantee a point that stops the zero stripping: 100 goes "100.000",
    // "100.", "100".
    std::string digits(text);
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
    for (char& c : digits)
        if (c == '.') c = '_';
    return (value < 0.0 ? "minus" : "") + digits;
}

}  // namespace test
