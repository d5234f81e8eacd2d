/*
 * Holds the quick JSON reader to nlohmann's results. Quick feeds the reader's events to nlohmann's
 * own document builder and returns the document, or nothing when the reader declines the text. One
 * set of cases must read exactly as nlohmann reads them, another must be declined, and the JSON
 * files under the asset folder must all be read quickly. The last test goes through JsonFile,
 * where a declined text still has to parse or fail with a proper message.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "engine/data/JsonFile.h"
#include "engine/data/JsonQuickParser.h"
#include "engine/data/LoadError.h"

namespace engine {
namespace {

using nlohmann::json;

// nlohmann's own document builder, as a receiver of the quick reader.
class Dom : public JsonQuickParser::Sax {
  public:
    // The builder writes straight into document through a reference, so document must outlive this
    // object. Passing false turns off the builder's exceptions.
    explicit Dom(json& document) : dom_(document, false) {}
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
    // Returning false is the SAX way to stop. The error is not passed on to the builder.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

  private:
    nlohmann::detail::json_sax_dom_parser<json> dom_;
};

// The document the quick reader made of `text`, or nothing when it left the text to nlohmann.
std::optional<json> Quick(const std::string& text) {
    json document;
    Dom dom(document);
    // The reader may have sent events before it gave up, so a partly built document is dropped
    // here.
    if (!JsonQuickParser::Parse(text, dom)) return std::nullopt;
    return document;
}

struct Case {
    const char* name;
    std::string text;
};
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
// GoogleTest accepts only letters, digits and underscores in these names and needs them unique
// within a suite, which is why the case names have no spaces.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class JsonQuickParserReadTest : public ::testing::TestWithParam<Case> {};

// What it reads is what nlohmann reads: the same values, of the same number types.
TEST_P(JsonQuickParserReadTest, ReadsAsNlohmannDoes) {
    const std::optional<json> quick = Quick(GetParam().text);
    ASSERT_TRUE(quick.has_value());
    const json full = json::parse(GetParam().text);
    // Equality alone is too weak, since nlohmann compares numbers across types and 300 equals
    // 300.0. The dumps differ there, so comparing them catches 3e2 being read as a whole number.
    EXPECT_EQ(*quick, full);
    EXPECT_EQ(quick->dump(), full.dump()) << "number types and spelling";
}

// WholeNumbers ends with the largest unsigned and the smallest signed 64-bit integer, the last
// values that fit. The numbers one step further out are among the declined texts below.
INSTANTIATE_TEST_SUITE_P(
    Documents, JsonQuickParserReadTest,
    ::testing::Values(Case{"Nested", R"( {"a": [1, {"b": [], "c": {}}, [[]]], "d": {"e": null}} )"},
                      Case{"Scalars", R"([true, false, null, "", "x y"])"},
                      Case{"WholeNumbers", "[0, -0, 7, -12, 18446744073709551615, -9223372036854775808]"},
                      Case{"Fractions", "[0.5, -1.25, 3e2, 1E-7, 2.5e+3, 0.1, 123456.789, -0.0]"},
                      Case{"Escapes", R"(["a\"b\\c\/d\b\f\n\r\t"])"},
                      Case{"RepeatedKeyTakesTheLastValue", R"({"k": 1, "k": 2})"},
                      Case{"AllWhiteSpace", "\t\r\n [ 1 ,\n 2 ] \n"}, Case{"TopLevelScalar", "42"}),
    CaseName);

class JsonQuickParserLeaveTest : public ::testing::TestWithParam<Case> {};

// Anything outside plain ASCII JSON, or not JSON at all, is left to nlohmann, whose reading or message stands.
TEST_P(JsonQuickParserLeaveTest, LeavesItToNlohmann) {
    EXPECT_FALSE(Quick(GetParam().text).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JsonQuickParserLeaveTest,
    ::testing::Values(Case{"Empty", ""}, Case{"NonAscii", "[\"caf\xc3\xa9\"]"}, Case{"UnicodeEscape", R"(["\u0041"])"},
                      Case{"ByteOrderMark", "\xef\xbb\xbf[]"}, Case{"Comment", "[1] // x"}, Case{"LeadingZero", "[01]"},
                      Case{"TrailingComma", "[1,]"}, Case{"TrailingJunk", "[1] x"}, Case{"MissingColon", R"({"a" 1})"},
                      Case{"UnquotedKey", "{a: 1}"}, Case{"ControlCharacter", "[\"a\tb\"]"},
                      Case{"UnknownEscape", R"(["\q"])"}, Case{"Truncated", R"({"a": [1, 2)"},
                      Case{"BadLiteral", "[tru]"}, Case{"LoneMinus", "[-]"}, Case{"BareFraction", "[1.]"},
                      Case{"Overflowing", "[1e400]"}, Case{"BeyondUnsigned", "[18446744073709551616]"},
                      Case{"BelowSigned", "[-9223372036854775809]"}),
    CaseName);

// Every shipped data file is plain enough to be read quickly, and reads as nlohmann reads it.
TEST(JsonQuickParserTest, ReadsEveryShippedFileAsNlohmannDoes) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(STICKBLAST_ASSET_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const std::optional<json> quick = Quick(text);
        // Stops at the first file that is declined, because the next line reads through the
        // optional.
        ASSERT_TRUE(quick.has_value()) << entry.path();
        EXPECT_EQ(quick->dump(), json::parse(text).dump()) << entry.path();
        ++files;
    }
    // Guards against an empty or wrong folder, where the loop would check nothing and the test
    // would still pass.
    EXPECT_GT(files, 100);
}

// Through JsonFile, what the quick reader leaves still parses, and a broken text is worded by nlohmann.
TEST(JsonQuickParserTest, JsonFileFallsBackToNlohmann) {
    // The accented letter is two bytes outside ASCII, so the quick reader declines this text and
    // the result comes from nlohmann.
    const std::string accented = "{\"name\": \"caf\xc3\xa9\", \"n\": [1, 2.5]}";
    EXPECT_EQ(JsonFile::Parse(accented, "x.json"), json::parse(accented));
    try {
        JsonFile::Parse("[1, 01]", "x.json");
        ADD_FAILURE() << "a leading zero parsed";
    } catch (const LoadError& e) {
        ASSERT_EQ(e.problems().size(), 1u);
        // Column 6 is the "1" after the zero: the zero is a complete number, so a comma or bracket
        // was due there. rfind with position 0 tests that the message starts with this text.
        EXPECT_EQ(e.problems().front().rfind("x.json: line 1, column 6: ", 0), 0u) << e.problems().front();
    }
}

}  // namespace
}  // namespace engine
