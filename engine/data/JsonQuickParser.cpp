#include "engine/data/JsonQuickParser.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

// nlohmann's parser hands containers over without knowing their size.
constexpr std::size_t kUnknownSize = static_cast<std::size_t>(-1);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A string's character taken as it stands: printable ASCII but the quote and the backslash.
bool IsPlain(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 0x20 && u < 0x80 && c != '"' && c != '\\';
}

// The character a short escape stands for; 0 for one left to nlohmann (\u) or not JSON.
char Unescaped(char c) {
    switch (c) {
        case '"':
        case '\\':
        case '/':
            return c;
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        default:
            return 0;
    }
}

}  // namespace

JsonQuickParser::JsonQuickParser(std::string_view text, Sax& sax)
    : at_(text.data()), end_(text.data() + text.size()), sax_(&sax) {}

bool JsonQuickParser::Parse(std::string_view text, Sax& sax) {
    return JsonQuickParser(text, sax).Document();
}

// One value, then only white space. Containers are kept on a stack of their own, so nesting costs no recursion.
bool JsonQuickParser::Document() {
    if (!Value()) return false;
    while (!open_.empty()) {
        SkipSpace();
        if (at_ == end_) return false;
        if (*at_ == (open_.back().object ? '}' : ']')) {
            if (!Close()) return false;
            continue;
        }
        if (!open_.back().first) {
            if (*at_ != ',') return false;
            ++at_;
        }
        open_.back().first = false;
        if (open_.back().object && !Member()) return false;
        if (!Value()) return false;
    }
    SkipSpace();
    return at_ == end_;
}

// A scalar is handed over whole; a container is opened and left on the stack for Document to fill.
bool JsonQuickParser::Value() {
    SkipSpace();
    if (at_ == end_) return false;
    switch (*at_) {
        case '{':
            ++at_;
            open_.push_back({true, true});
            return sax_->start_object(kUnknownSize);
        case '[':
            ++at_;
            open_.push_back({false, true});
            return sax_->start_array(kUnknownSize);
        case '"':
            return String(text_) && sax_->string(text_);
        case 't':
            return Literal("true") && sax_->boolean(true);
        case 'f':
            return Literal("false") && sax_->boolean(false);
        case 'n':
            return Literal("null") && sax_->null();
        default:
            return Number();
    }
}

// A member's key and its colon.
bool JsonQuickParser::Member() {
    SkipSpace();
    if (at_ == end_ || *at_ != '"' || !String(text_) || !sax_->key(text_)) return false;
    SkipSpace();
    if (at_ == end_ || *at_ != ':') return false;
    ++at_;
    return true;
}

bool JsonQuickParser::Close() {
    ++at_;
    const bool object = open_.back().object;
    open_.pop_back();
    return object ? sax_->end_object() : sax_->end_array();
}

bool JsonQuickParser::String(std::string& out) {
    out.clear();
    ++at_;  // the opening quote
    while (at_ != end_) {
        const char* run = at_;
        while (at_ != end_ && IsPlain(*at_)) ++at_;
        out.append(run, at_);
        if (at_ == end_) return false;
        if (*at_ == '"') {
            ++at_;
            return true;
        }
        if (*at_ != '\\' || end_ - at_ < 2) return false;
        const char c = Unescaped(at_[1]);
        if (c == 0) return false;
        out += c;
        at_ += 2;
    }
    return false;
}

// JSON's number grammar; whole numbers are read as nlohmann reads them (unsigned, or signed when negative), the
// rest as the nearest double. One out of range is left to nlohmann, which reads or refuses it.
bool JsonQuickParser::Number() {
    const char* start = at_;
    if (at_ != end_ && *at_ == '-') ++at_;
    if (at_ == end_ || !IsDigit(*at_)) return false;
    if (*at_ == '0')
        ++at_;
    else
        while (at_ != end_ && IsDigit(*at_)) ++at_;
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
        whole = false;
        ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return false;
        while (at_ != end_ && IsDigit(*at_)) ++at_;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
        whole = false;
        ++at_;
        if (at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
        if (at_ == end_ || !IsDigit(*at_)) return false;
        while (at_ != end_ && IsDigit(*at_)) ++at_;
    }
    if (whole && *start != '-') {
        std::uint64_t v = 0;
        const auto [end, ec] = std::from_chars(start, at_, v);
        return ec == std::errc() && end == at_ && sax_->number_unsigned(v);
    }
    if (whole) {
        std::int64_t v = 0;
        const auto [end, ec] = std::from_chars(start, at_, v);
        return ec == std::errc() && end == at_ && sax_->number_integer(v);
    }
    double v = 0.0;
    const auto [end, ec] = std::from_chars(start, at_, v);
    if (ec != std::errc() || end != at_ || !std::isfinite(v)) return false;
    text_.assign(start, at_);
    return sax_->number_float(v, text_);
}

bool JsonQuickParser::Literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::memcmp(at_, word.data(), word.size()) != 0)
        return false;
    at_ += word.size();
    return true;
}

void JsonQuickParser::SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
}

}  // namespace engine
