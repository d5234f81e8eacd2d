/*
 * Parses the label's whole text each frame and remembers the last rejected text to avoid repeated
 * warnings.
 */
#include "game/util/TextInputToInt.h"

#include <charconv>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"

void TextInputToInt::Fields(engine::FieldVisitor& v) {
    v.Field("text", text, engine::field::Required());
    v.Field("time", time);
}

void TextInputToInt::OnFrame() {
    if (!text) return;
    const std::string& s = text->text();
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Both tests are needed: "12abc" parses as 12 without an error but stops before the end, so it
    // is rejected.
    if (ec == std::errc() && end == s.data() + s.size()) {
        time = value;
        reported_.clear();
        return;
    }
    if (s == reported_) return;
    reported_ = s;
    engine::Log::Warning("TextInputToInt: \"" + s + "\" is not a number", &object());
}
