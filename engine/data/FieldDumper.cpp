/*
 * Builds two JSON documents in one visit of an object's fields: the values, nested as the fields
 * are, and a flat schema keyed by dotted field name. Both go through At, which picks the slot in
 * whatever object is on top of stack_. Each Begin call pushes onto stack_ and path_ together and
 * its End call pops both, so the two stay at the same depth.
 */
#include "engine/data/FieldDumper.h"

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/FieldRuleText.h"
#include "engine/data/Template.h"

namespace engine {

FieldDumper::FieldDumper() {
    stack_.push_back(&root_);
}

std::string FieldDumper::Label(const SceneObject& object) {
    return object.name() + "#" + std::to_string(object.id());
}

// The target must have become a void pointer from exactly the base class its kind names, because
// the cast back makes no pointer adjustment.
nlohmann::json FieldDumper::Describe(RefKind kind, const void* target) {
    if (!target) return nullptr;
    switch (kind) {
        case RefKind::Object:
            return Label(*static_cast<const SceneObject*>(target));
        case RefKind::Transform:
            return Label(static_cast<const Transform*>(target)->object());
        case RefKind::Component: {
            const auto* c = static_cast<const Component*>(target);
            return Label(c->object()) + ":" + std::string(c->typeName());
        }
        case RefKind::Asset:
            return static_cast<const Asset*>(target)->name();
        case RefKind::Template:
            return static_cast<const Template*>(target)->name();
    }
    return nullptr;
}

void FieldDumper::Reference(std::string_view name, const RefSlot& slot) {
    At(name) = Describe(slot.kind, slot.get());
}

void FieldDumper::ReferenceList(std::string_view name, const RefListSlot& slot) {
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i < slot.size(); ++i) list.push_back(Describe(slot.kind, slot.get(i)));
    At(name) = std::move(list);
}

nlohmann::json& FieldDumper::At(std::string_view name) {
    const FieldRule& s = rule();
    if (s.limited() || s.required || !s.units.empty()) {
        // Items of one list share a key such as "waves[].count", so later items write to the same
        // entry; an empty list leaves no entries for its item fields.
        nlohmann::json& entry = schema_[path_.Of(name)];
        if (s.limited()) entry["limit"] = FieldRuleText::Limit(s);
        if (!s.units.empty()) entry["units"] = s.units;
        if (s.required) entry["required"] = true;
    }
    return (*stack_.back())[std::string(name)];
}

bool FieldDumper::BeginRecord(std::string_view name) {
    nlohmann::json& record = At(name);
    record = nlohmann::json::object();
    // The pointer stays good while sibling fields are added, since a JSON object's map does not
    // move its values.
    stack_.push_back(&record);
    path_.EnterRecord(name);
    return true;
}

std::size_t FieldDumper::BeginRecordList(std::string_view name, std::size_t size) {
    nlohmann::json& list = At(name);
    list = nlohmann::json::array();
    stack_.push_back(&list);
    path_.EnterList(name);
    return size;
}

void FieldDumper::BeginRecordItem(std::size_t) {
    // The list must be on top, so the previous item has to be ended first. That also makes
    // push_back harmless when it moves earlier items: no stack entry points to them by then.
    nlohmann::json& list = *stack_.back();
    list.push_back(nlohmann::json::object());
    stack_.push_back(&list.back());
    path_.EnterEveryItem();
}

}  // namespace engine
