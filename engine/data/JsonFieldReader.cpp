#include "engine/data/JsonFieldReader.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/data/JsonValue.h"

namespace engine {

JsonFieldReader::JsonFieldReader(const nlohmann::json& fields, std::string path, ProblemList& problems,
                                 std::vector<std::string_view> ownKeys)
    : problems_(&problems) {
    Push(&fields, std::move(path));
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
    frame.used.emplace_back(name);
    return &*it;
}

void JsonFieldReader::Expected(const std::string& path, std::string_view expected, const nlohmann::json& got) {
    problems_->Add(path, "expected " + std::string(expected) + ", got " + JsonFile::Brief(got));
}

template <class T>
void JsonFieldReader::Read(std::string_view name, T& v) {
    const std::uint32_t visit = visit_++;
    const nlohmann::json* j = Take(name);
    if (!j) return;
    T parsed = v;
    if (!JsonValue<T>::Parse(*j, parsed)) {
        Expected(PathOf(name), JsonValue<T>::kExpected, *j);
        return;
    }
    v = parsed;
    layer_.push_back({visit, std::move(parsed)});
}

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
    const nlohmann::json* j = Take(name);
    if (!j) return;
    slot.set(nullptr);
    layer_.push_back({visit, PreparedRef{.kind = slot.kind}});
    Collect(slot.kind, slot.type, *j, PathOf(name), -1, slot.set);
}

void JsonFieldReader::ReferenceList(std::string_view name, const RefListSlot& slot) {
    const std::uint32_t visit = visit_++;
    const nlohmann::json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) {
        Expected(PathOf(name), "an array of references", *j);
        return;
    }
    slot.resize(0);
    slot.resize(j->size());
    layer_.push_back({visit, std::vector<PreparedRef>(j->size(), PreparedRef{.kind = slot.kind})});
    for (std::size_t i = 0; i < j->size(); ++i)
        Collect(slot.kind, slot.type, (*j)[i], PathOf(name) + JsonFile::Step(i), static_cast<int>(i),
                [set = slot.set, i](const void* p) { return set(i, p); });
}

bool JsonFieldReader::BeginRecord(std::string_view name) {
    ++visit_;
    const nlohmann::json* j = Take(name);
    if (j && !j->is_object()) {
        Expected(PathOf(name), "an object", *j);
        j = nullptr;
    }
    Push(j, PathOf(name));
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
    if (!j) return size;
    layer_.push_back({visit, RecordCount{j->size()}});
    return j->size();
}

void JsonFieldReader::BeginRecordItem(std::size_t index) {
    const Frame& list = frames_.back();
    const nlohmann::json* item = list.json ? &(*list.json)[index] : nullptr;
    std::string path = list.path + JsonFile::Step(index);
    if (item && !item->is_object()) {
        Expected(path, "an object", *item);
        item = nullptr;
    }
    Push(item, std::move(path));
}

}  // namespace engine
