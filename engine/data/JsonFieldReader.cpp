/*
 * Reads a JSON object into the fields a visitor call presents, and records each accepted value in
 * layer_ under its visit number for later replay. frames_ holds the JSON object or list being
 * visited along with the keys used so far, which is how unknown keys are found when a frame is
 * popped. References are not resolved here: they are collected with a callback that stores the
 * target later. Finish must come after the last field, as it pops every frame, the outermost
 * included.
 */
#include "engine/data/JsonFieldReader.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "engine/data/FieldRuleText.h"
#include "engine/data/JsonValue.h"

namespace engine {
namespace {

// Selects the field types for which a failed parse may be due to a number too large for a float.
template <class T>
constexpr bool kHoldsFloats =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, std::vector<float>> ||
    std::is_same_v<T, std::vector<glm::vec3>> || std::is_same_v<T, std::vector<glm::vec4>>;

// The first number in `j` (itself, or inside its arrays) that no float can hold, else null.
const nlohmann::json* BeyondFloat(const nlohmann::json& j) {
    // 1e39 is a valid double but lies above the float maximum of about 3.4e38, so it is returned.
    if (j.is_number())
        return std::abs(j.get<double>()) > static_cast<double>(std::numeric_limits<float>::max()) ? &j : nullptr;
    if (j.is_array())
        for (const nlohmann::json& item : j)
            if (const nlohmann::json* found = BeyondFloat(item)) return found;
    return nullptr;
}

// Calls `f(number, item)` for every number a field value holds, `item` naming its place ("", "[1]", "[0][2]").
template <class T, class F>
void ForEachNumber(const T& v, const std::string& item, F&& f) {
    // Types without numbers match no branch or recurse to nothing, so a range has no effect on
    // strings and booleans.
    if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
        f(static_cast<double>(v), item);
    } else if constexpr (std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> || std::is_same_v<T, glm::vec4>) {
        for (glm::length_t i = 0; i < T::length(); ++i)
            f(static_cast<double>(v[i]), item + FieldPath::Item(static_cast<std::size_t>(i)));
    } else if constexpr (IsVector<T>::value) {
        for (std::size_t i = 0; i < v.size(); ++i) ForEachNumber(v[i], item + FieldPath::Item(i), f);
    }
}

}  // namespace

JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, std::string path, std::string owner,
                                 ProblemList& problems, std::vector<std::string_view> ownKeys)
    : owner_(std::move(owner)), problems_(&problems) {
    Push(&fields, std::move(path));
    // Keys the caller handles itself count as used from the start, so popping the outermost frame
    // does not report them.
    for (std::string_view key : ownKeys) frames_.back().used.emplace_back(key);
}

void JsonFieldReader::Finish() {
    while (!frames_.empty()) Pop();
}

void JsonFieldReader::Push(const nlohmann::json* json, std::string path) {
    frames_.push_back({json, std::move(path), {}});
}

void JsonFieldReader::Pop() {
    const Frame& frame = frames_.back();
    // A frame has null JSON when its record was absent or of the wrong type; there are no keys to
    // report then, and a list frame has none either.
    if (frame.json && frame.json->is_object())
        for (const auto& [key, value] : frame.json->items())
            if (std::find(frame.used.begin(), frame.used.end(), key) == frame.used.end())
                problems_->Add(frame.path + JsonFile::Step(key), "unknown field");
    frames_.pop_back();
}

const nlohmann::json* JsonFieldReader::Take(std::string_view name) {
    Frame& frame = frames_.back();
    if (!frame.json || !frame.json->is_object()) return nullptr;
    auto it = frame.json->find(name);
    if (it == frame.json->end()) return nullptr;
    // Marked before the value is parsed, so a field with a bad value is not reported as unknown
    // too.
    frame.used.emplace_back(name);
    return &*it;
}

void JsonFieldReader::Expected(const std::string& path, std::string_view expected, const nlohmann::json& got) {
    problems_->Add(path, "expected " + std::string(expected) + ", got " + JsonFile::Brief(got));
}

// The problem goes in with an empty path because the text itself names the field: owner "Enemy",
// record "stats" and field "hp" give "Enemy.stats.hp: -3 is below the minimum 0".
void JsonFieldReader::Refuse(std::string_view name, const std::string& item, const std::string& problem) {
    const std::string field = fieldPath_.Of(name) + item;
    problems_->Add("", (owner_.empty() ? field : owner_ + "." + field) + ": " + problem);
}

template <class T>
bool JsonFieldReader::WithinLimits(std::string_view name, const T& v) {
    const FieldRule& limits = rule();
    if (!limits.limited()) return true;
    bool within = true;
    // Every number is tested without stopping at the first failure, so a vector with two bad
    // components gives two problems.
    ForEachNumber(v, "", [&](double number, const std::string& item) {
        if (limits.Allows(number)) return;
        Refuse(name, item, FieldRuleText::Refusal(limits, number));
        within = false;
    });
    return within;
}

template <class T>
void JsonFieldReader::Read(std::string_view name, T& v) {
    // Counted before the key is looked up: absent fields use up a number too, which keeps the
    // indexes equal to those FieldLayerWriter counts.
    const std::uint32_t visit = visit_++;
    const nlohmann::json* j = Take(name);
    if (!j) return;
    // Parsing works on a copy, so a value that fails to parse or breaks its limits leaves the
    // field as it was and adds nothing to the layer.
    T parsed = v;
    if (!JsonValue<T>::Parse(*j, parsed)) {
        const nlohmann::json* huge = kHoldsFloats<T> ? BeyondFloat(*j) : nullptr;
        if (huge)
            Refuse(name, "", JsonFile::Brief(*huge) + " is not a finite float (beyond a float's range)");
        else
            Expected(PathOf(name), JsonValue<T>::kExpected, *j);
        return;
    }
    if (!WithinLimits(name, parsed)) return;
    v = parsed;
    layer_.push_back({visit, std::move(parsed)});
}

// The caller must have just pushed the layer entry this reference belongs to, since layer_.size()
// - 1 is stored as its position. `item` is the place within a reference list, or -1 for a single
// reference.
void JsonFieldReader::Collect(RefKind kind, std::type_index type, const nlohmann::json& value, std::string path,
                              int item, std::function<bool(const void*)> accept) {
    if (value.is_null()) return;
    if (!value.is_string()) {
        Expected(path, "a reference (a string) or null", value);
        return;
    }
    references_.push_back(
        {kind, type, value.get<std::string>(), std::move(path), std::move(accept), layer_.size() - 1, item});
}

void JsonFieldReader::Reference(std::string_view name, const RefSlot& slot) {
    const std::uint32_t visit = visit_++;
    // Noted before the lookup, so a required link counts as met even when the file leaves it out.
    metRequiredLink_ = metRequiredLink_ || rule().required;
    const nlohmann::json* j = Take(name);
    if (!j) return;
    // The field is cleared and given a layer entry before the value is examined, so an explicit
    // null still overrides an earlier target, while an absent key leaves it alone.
    slot.set(nullptr);
    layer_.push_back({visit, PreparedRef{.kind = slot.kind}});
    Collect(slot.kind, slot.type, *j, PathOf(name), -1, slot.set);
}

void JsonFieldReader::ReferenceList(std::string_view name, const RefListSlot& slot) {
    const std::uint32_t visit = visit_++;
    metRequiredLink_ = metRequiredLink_ || rule().required;
    const nlohmann::json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) {
        Expected(PathOf(name), "an array of references", *j);
        return;
    }
    // Emptying the list first keeps old targets from staying in places whose new item is null or
    // refused.
    slot.resize(0);
    slot.resize(j->size());
    layer_.push_back({visit, std::vector<PreparedRef>(j->size(), PreparedRef{.kind = slot.kind})});
    // The callback holds its own copies of the setter and the index because it is called after
    // this visit has ended.
    for (std::size_t i = 0; i < j->size(); ++i)
        Collect(slot.kind, slot.type, (*j)[i], PathOf(name) + JsonFile::Step(i), static_cast<int>(i),
                [set = slot.set, i](const void* p) { return set(i, p); });
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    // A record uses a visit number but gets no layer entry. With fields a, r {b} and c the numbers
    // are 0, 1, 2 and 3.
    ++visit_;
    const nlohmann::json* j = Take(name);
    if (j && !j->is_object()) {
        Expected(PathOf(name), "an object", *j);
        j = nullptr;
    }
    // Pushed even when null, and the visit goes on: the inner fields then find no keys but are
    // still counted, and EndRecord has a frame to pop.
    Push(j, PathOf(name));
    fieldPath_.EnterRecord(name);
    return true;
}

std::size_t JsonFieldReader::BeginRecordList(std::string_view name, std::size_t size) {
    const std::uint32_t visit = visit_++;
    const nlohmann::json* j = Take(name);
    if (j && !j->is_array()) {
        Expected(PathOf(name), "an array of objects", *j);
        j = nullptr;
    }
    Push(j, PathOf(name));
    fieldPath_.EnterList(name);
    // Without a list in the file the existing items are still visited, each with a null frame, so
    // they keep their values.
    if (!j) return size;
    // The count precedes the entries of the items' fields, so a replay learns the size before it
    // reaches them.
    layer_.push_back({visit, RecordCount{j->size()}});
    return j->size();
}

void JsonFieldReader::BeginRecordItem(std::size_t index) {
    const Frame& list = frames_.back();
    const nlohmann::json* item = list.json ? &(*list.json)[index] : nullptr;
    // `list` refers into frames_, which Push may reallocate, so the item and its path are taken
    // from it beforehand.
    std::string path = list.path + JsonFile::Step(index);
    if (item && !item->is_object()) {
        Expected(path, "an object", *item);
        item = nullptr;
    }
    Push(item, std::move(path));
    fieldPath_.EnterItem(index);
}

}  // namespace engine
