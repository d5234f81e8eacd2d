#pragma once

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/FieldPath.h"
#include "engine/data/JsonFile.h"
#include "engine/data/PreparedValue.h"
#include "engine/data/ProblemList.h"

namespace engine {

// Reads the JSON object of one component, asset or override as the target's Fields() visits it. Each value
// found is checked, written into the target (so the target becomes a dry run of the real thing) and recorded
// in a layer; a value of the wrong type is a problem at its JSON path, a value outside its field's declared range
// or a float beyond a float's range a problem of the owner's field ("object \"Bots/Bot 1\": Hitpoints.hp: -3 is
// below the minimum 0"). References are only collected: their layer entries hold a placeholder until the caller
// resolves them.
class JsonFieldReader : public FieldVisitor {
  public:
    // A reference written in the file, to be resolved by the caller.
    struct WrittenRef {
        RefKind kind;
        std::type_index type;  // the class the field points at
        std::string text;      // as written: "@root/Player:RigidBody", "Levels", "Bomb"
        std::string path;      // its JSON path
        // Stores a target (a pointer to the kind's base class) in the visited field; false when its class
        // does not fit the field.
        std::function<bool(const void*)> accept;
        std::size_t entry;  // position of its placeholder in the layer
        int item;           // list position, -1 for a single reference
    };

    // `owner` names what the fields belong to in messages (`object "Bots/Bot 1": Hitpoints`, `Levels_data`);
    // `ownKeys` are keys of `fields` that the caller reads itself ("type", "enabled").
    JsonFieldReader(const nlohmann::json& fields, std::string path, std::string owner, ProblemList& problems,
                    std::vector<std::string_view> ownKeys = {});

    // Reports the keys that no visited field took; call once the visit is over.
    void Finish();

    FieldLayer& layer() { return layer_; }
    // Whether the visit met a reference declared required (set or not): only then are links worth checking.
    bool metRequiredLink() const { return metRequiredLink_; }
    std::vector<WrittenRef>& references() { return references_; }

    void Value(std::string_view name, bool& v) override { Read(name, v); }
    void Value(std::string_view name, int& v) override { Read(name, v); }
    void Value(std::string_view name, float& v) override { Read(name, v); }
    void Value(std::string_view name, std::string& v) override { Read(name, v); }
    void Value(std::string_view name, glm::vec2& v) override { Read(name, v); }
    void Value(std::string_view name, glm::vec3& v) override { Read(name, v); }
    void Value(std::string_view name, glm::vec4& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<int>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<float>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<std::string>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<glm::vec3>& v) override { Read(name, v); }
    void Value(std::string_view name, std::vector<glm::vec4>& v) override { Read(name, v); }
    void Reference(std::string_view name, const RefSlot& slot) override;
    void ReferenceList(std::string_view name, const RefListSlot& slot) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { Leave(); }
    std::size_t BeginRecordList(std::string_view name, std::size_t size) override;
    void BeginRecordItem(std::size_t index) override;
    void EndRecordItem() override { Leave(); }
    void EndRecordList() override { Leave(); }

  private:
    // One JSON object (or record list) being read; `json` is null where the file gives nothing.
    struct Frame {
        const nlohmann::json* json;
        std::string path;
        std::vector<std::string> used;
    };

    // The current object's value for `name`, marked as used; null when absent.
    const nlohmann::json* Take(std::string_view name);
    std::string PathOf(std::string_view name) const { return frames_.back().path + JsonFile::Step(name); }
    void Expected(const std::string& path, std::string_view expected, const nlohmann::json& got);
    // A problem of the field `name` (plus `item`, "[2]", inside a list or vector), worded by owner and field.
    void Refuse(std::string_view name, const std::string& item, const std::string& problem);
    // False, after a problem for each number outside the declared range, when `v` breaks its field's limits.
    template <class T>
    bool WithinLimits(std::string_view name, const T& v);
    void Push(const nlohmann::json* json, std::string path);
    void Pop();
    // Ends a record, a record list or an item of one.
    void Leave() {
        Pop();
        fieldPath_.Leave();
    }
    // A reference written as a string is queued for the caller as `entry`/`item`; null stays unset; anything
    // else is a problem.
    void Collect(RefKind kind, std::type_index type, const nlohmann::json& value, std::string path, int item,
                 std::function<bool(const void*)> accept);

    template <class T>
    void Read(std::string_view name, T& v);

    std::vector<Frame> frames_;
    FieldPath fieldPath_;
    std::string owner_;
    ProblemList* problems_;
    std::uint32_t visit_ = 0;
    FieldLayer layer_;
    std::vector<WrittenRef> references_;
    bool metRequiredLink_ = false;
};

}  // namespace engine
