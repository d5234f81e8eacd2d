// The quick JSON reader against nlohmann's parser: whatever the text, a document the quick reader accepts is the
// document nlohmann reads from it, value for value and type for type (1, 1.0 and -1 stay apart).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/data/JsonQuickParser.h"
#include "tests/support/JsonDomReceiver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json quick;
    test::JsonDomReceiver builder(quick);
    if (!engine::JsonQuickParser::Parse(text, builder)) return 0;
    const nlohmann::json reference = nlohmann::json::parse(text, nullptr, false);
    if (reference.is_discarded() || reference.dump() != quick.dump()) std::abort();
    return 0;
}
