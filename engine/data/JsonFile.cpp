#include "engine/data/JsonFile.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/data/JsonQuickParser.h"
#include "engine/data/LoadError.h"
#include "engine/platform/RegularFile.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::size_t kBriefLength = 40;
// nlohmann quotes the token it stopped at, which can be the whole of a huge number or string.
constexpr std::size_t kSyntaxProblemLength = 160;
constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

// nlohmann words its errors "[json.exception.parse_error.101] parse error at line 3, column 7: ..."; keep
// the position and the reason.
std::string SyntaxProblem(std::string text) {
    const std::string marker = "parse error";
    std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        // Other errors of the parser ("[json.exception.out_of_range.406] number overflow ...") lose the tag.
        if (text.rfind("[json.exception.", 0) == 0 && text.find("] ") != std::string::npos)
            text.erase(0, text.find("] ") + 2);
        return text;
    }
    text.erase(0, at + marker.size());
    if (text.rfind(" at ", 0) == 0) text.erase(0, 4);
    if (text.rfind(": ", 0) == 0) text.erase(0, 2);
    return text;
}

std::string Shortened(std::string text, std::size_t length) {
    if (text.size() <= length) return text;
    // Cut on a character boundary, not inside a UTF-8 sequence.
    std::size_t cut = length;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

// Builds the document like nlohmann's own parser, without recursion, and stops at the first container
// nested deeper than JsonFile::kMaxDepth, before anything recursive (a copy, a dump, a comparison) can meet
// it. Knows the JSON path of every container it opens, for the message.
class BoundedBuilder : public nlohmann::json_sax<json> {
  public:
    json& document() { return root_; }
    // Set when parsing stopped: "<json path>: <problem>" or the syntax problem.
    const std::string& problem() const { return problem_; }

    bool null() override { return Value(nullptr) != nullptr; }
    bool boolean(bool v) override { return Value(v) != nullptr; }
    bool number_integer(number_integer_t v) override { return Value(v) != nullptr; }
    bool number_unsigned(number_unsigned_t v) override { return Value(v) != nullptr; }
    bool number_float(number_float_t v, const string_t&) override { return Value(v) != nullptr; }
    bool string(string_t& v) override { return Value(std::move(v)) != nullptr; }
    bool binary(binary_t& v) override { return Value(json::binary(std::move(v))) != nullptr; }
    bool start_object(std::size_t) override { return Open(json::object()); }
    bool start_array(std::size_t) override { return Open(json::array()); }
    bool key(string_t& k) override {
        // A repeated key keeps its first place and takes the last value, as nlohmann's own parser does.
        const auto at = open_.back()->get_ref<json::object_t&>().try_emplace(std::move(k)).first;
        key_ = &at->first;
        slot_ = &at->second;
        return true;
    }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        problem_ = Shortened(SyntaxProblem(e.what()), kSyntaxProblemLength);
        return false;
    }

  private:
    // One step of the path to an open container: its key in an object (kept by the object), else its index; the
    // root has none.
    struct Step {
        const std::string* key;
        std::size_t index;
    };
    static constexpr std::size_t kRoot = std::size_t(-1);

    // The step from the innermost open container to the value about to be placed in it.
    Step NextStep() const {
        if (open_.empty()) return {nullptr, kRoot};
        if (open_.back()->is_array()) return {nullptr, open_.back()->size()};
        return {key_, 0};
    }
    static std::string Text(const Step& step) {
        if (step.key) return JsonFile::Step(*step.key);
        return step.index == kRoot ? std::string() : JsonFile::Step(step.index);
    }

    // The path to the container about to open, its middle left out: "/a/0/0/0/0/0/0/0/.../0/0". Worked out only
    // for the message.
    std::string ShortPath(const Step& last) const {
        constexpr std::size_t kHead = 8;
        std::string path;
        for (std::size_t i = 0; i < steps_.size(); ++i) {
            if (i == kHead && steps_.size() > kHead + 2) {
                path += "/...";
                i = steps_.size() - 2;
            }
            path += Text(steps_[i]);
        }
        return path + Text(last);
    }

    json* Value(json v) {
        if (open_.empty()) {
            root_ = std::move(v);
            return &root_;
        }
        if (open_.back()->is_array()) {
            open_.back()->push_back(std::move(v));
            return &open_.back()->back();
        }
        *slot_ = std::move(v);
        return slot_;
    }

    bool Open(json empty) {
        const Step step = NextStep();
        if (open_.size() >= JsonFile::kMaxDepth) {
            problem_ = ShortPath(step) + ": nested deeper than " + std::to_string(JsonFile::kMaxDepth) + " levels";
            return false;
        }
        open_.push_back(Value(std::move(empty)));
        steps_.push_back(step);
        return true;
    }

    bool Close() {
        open_.pop_back();
        steps_.pop_back();
        return true;
    }

    json root_;
    std::vector<json*> open_;
    std::vector<Step> steps_;
    const std::string* key_ = nullptr;
    json* slot_ = nullptr;
    std::string problem_;
};

// Appends a short rendering of `value` to `out`, stopping once `out` is longer than `limit`: a value is never
// written out whole just to be cut, however large or deep it is.
void AppendBrief(const json& value, std::string& out, std::size_t limit) {
    if (out.size() > limit) return;
    const auto quoted = [&](const std::string& text) {
        out += json(text.substr(0, limit + 1)).dump(-1, ' ', false, json::error_handler_t::replace);
    };
    if (value.is_string()) {
        quoted(value.get_ref<const std::string&>());
    } else if (value.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it, first = false) {
            if (!first) out += ',';
            quoted(it.key());
            out += ':';
            AppendBrief(it.value(), out, limit);
        }
        out += '}';
    } else if (value.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < value.size() && out.size() <= limit; ++i) {
            if (i > 0) out += ',';
            AppendBrief(value[i], out, limit);
        }
        out += ']';
    } else {
        out += value.dump();
    }
}

}  // namespace

nlohmann::json JsonFile::Read(const std::filesystem::path& file, const std::string& label) {
    RegularFile::Result read = RegularFile::Read(file, kMaxFileBytes);
    switch (read.status) {
        case RegularFile::Status::Read:
            return Parse(read.text, label);
        case RegularFile::Status::Missing:
            throw LoadError({label + ": file not found"});
        default:
            throw LoadError({label + ": cannot read the file: " + read.problem});
    }
}

nlohmann::json JsonFile::Parse(std::string_view text, const std::string& label) {
    if (BoundedBuilder quick; JsonQuickParser::Parse(text, quick)) return std::move(quick.document());
    // What the quick reader leaves, nlohmann's parser reads from the start, or words the problem.
    BoundedBuilder builder;
    if (!json::sax_parse(text, &builder)) throw LoadError({label + ": " + builder.problem()});
    return std::move(builder.document());
}

std::string JsonFile::Brief(const nlohmann::json& value) {
    std::string text;
    AppendBrief(value, text, kBriefLength);
    return Shortened(std::move(text), kBriefLength);
}

std::string JsonFile::Step(std::string_view key) {
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

std::string JsonFile::Step(std::size_t index) {
    return "/" + std::to_string(index);
}

}  // namespace engine
