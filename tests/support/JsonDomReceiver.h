#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/data/JsonQuickParser.h"

namespace test {

// nlohmann's own document builder behind the quick JSON reader's receiver interface, so what the quick reader
// hands over can be compared with what nlohmann's parser reads.
class JsonDomReceiver : public engine::JsonQuickParser::Sax {
  public:
    explicit JsonDomReceiver(nlohmann::json& document) : dom_(document, false) {}
    bool null() override { return dom_.null(); }
    bool boolean(bool v) override { return dom_.boolean(v); }
    bool number_integer(number_integer_t v) override { return dom_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) override { return dom_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) override { return dom_.number_float(v, s); }
    bool string(string_t& v) override { return dom_.string(v); }
    bool binary(binary_t& v) override { return dom_.binary(v); }
    bool start_object(std::size_t n) override { return dom_.start_object(n); }
    bool key(string_t& k) override { return dom_.key(k); }
    bool end_object() override { return dom_.end_object(); }
    bool start_array(std::size_t n) override { return dom_.start_array(n); }
    bool end_array() override { return dom_.end_array(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  private:
    nlohmann::detail::json_sax_dom_parser<nlohmann::json> dom_;
};

}  // namespace test
