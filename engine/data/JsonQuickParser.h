#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Reads the plain JSON the game's own files are written in (ASCII text with the short escapes, numbers, literals,
// objects and arrays) several times faster than nlohmann's lexer, handing it to a SAX receiver in the same calls.
// It reads only what it is sure of: at anything else (a byte above 127, a \u escape, a number out of range, a
// syntax error, a receiver that stops) it gives up and returns false, and the caller parses the text again with
// nlohmann's parser, which reads it or words the problem.
class JsonQuickParser {
  public:
    using Sax = nlohmann::json_sax<nlohmann::json>;

    // True when the whole text was one JSON value, handed to `sax`; false: parse it again from the start.
    static bool Parse(std::string_view text, Sax& sax);

  private:
    struct Open {
        bool object;
        bool first;  // no member or element read yet
    };

    JsonQuickParser(std::string_view text, Sax& sax);
    bool Document();
    bool Value();
    bool Member();
    bool Close();
    bool String(std::string& out);
    bool Number();
    bool Literal(std::string_view word);
    void SkipSpace();

    const char* at_;
    const char* end_;
    Sax* sax_;
    std::vector<Open> open_;
    std::string text_;
};

}  // namespace engine
