// The quick JSON reader against nlohmann's parser: whatever the text, a document the quick reader accepts is the
// document nlohmann reads from it, value for value and type for type (1, 1.0 and -1 stay apart).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/data/JsonQuickParser.h"

namespace {

using nlohmann::json;

// nlohmann's own document builder behind the reader's receiver interface.
class DocumentBuilder : public json::json_sax_t {
  public:
    explicit DocumentBuilder(json& out) : dom_(out, false) {}
    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override { return dom_.start_object(n); }
    bool key(string_t& v) override { return dom_.key(v); }
    bool end_object() override { return dom_.end_object(); }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    bool parse_error(std::size_t at, const std::string& token, const nlohmann::detail::exception& e) override {
        return dom_.parse_error(at, token, e);
    }

  private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    json quick;
    DocumentBuilder builder(quick);
    if (!engine::JsonQuickParser::Parse(text, builder)) return 0;
    const json reference = json::parse(text, nullptr, false);
    if (reference.is_discarded() || reference.dump() != quick.dump()) std::abort();
    return 0;
}
