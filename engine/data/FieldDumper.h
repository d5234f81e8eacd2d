#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/data/FieldPath.h"
#include "engine/data/JsonValue.h"

namespace engine {

// Writes the declared fields of a component or asset as JSON, in the file format, except that references
// name their targets for reading: objects and transforms as "Name#id", components as "Name#id:Type", assets
// and templates by name, null when unset. Beside it, the schema: what each declared field may hold, by field
// name ("waves[].count" for every item of a list), {"limit": ">= 0", "units": "s", "required": true}, for the
// fields that declare any of it.
class FieldDumper : public FieldVisitor {
  public:
    FieldDumper();

    const nlohmann::json& result() const { return root_; }
    const nlohmann::json& schema() const { return schema_; }

    static std::string Label(const SceneObject& object);
    static nlohmann::json Describe(RefKind kind, const void* target);

    void Value(std::string_view name, bool& v) override { Write(name, v); }
    void Value(std::string_view name, int& v) override { Write(name, v); }
    void Value(std::string_view name, float& v) override { Write(name, v); }
    void Value(std::string_view name, std::string& v) override { Write(name, v); }
    void Value(std::string_view name, glm::vec2& v) override { Write(name, v); }
    void Value(std::string_view name, glm::vec3& v) override { Write(name, v); }
    void Value(std::string_view name, glm::vec4& v) override { Write(name, v); }
    void Value(std::string_view name, std::vector<int>& v) override { Write(name, v); }
    void Value(std::string_view name, std::vector<float>& v) override { Write(name, v); }
    void Value(std::string_view name, std::vector<std::string>& v) override { Write(name, v); }
    void Value(std::string_view name, std::vector<glm::vec3>& v) override { Write(name, v); }
    void Value(std::string_view name, std::vector<glm::vec4>& v) override { Write(name, v); }
    void Reference(std::string_view name, const RefSlot& slot) override;
    void ReferenceList(std::string_view name, const RefListSlot& slot) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { Leave(); }
    std::size_t BeginRecordList(std::string_view name, std::size_t size) override;
    void BeginRecordItem(std::size_t index) override;
    void EndRecordItem() override { Leave(); }
    void EndRecordList() override { Leave(); }

  private:
    void Leave() {
        stack_.pop_back();
        path_.Leave();
    }
    template <class T>
    void Write(std::string_view name, const T& v) {
        At(name) = JsonValue<T>::ToJson(v);
    }
    // The slot of the field `name` in the object being written; notes the field's rule in the schema.
    nlohmann::json& At(std::string_view name);

    nlohmann::json root_ = nlohmann::json::object();
    nlohmann::json schema_ = nlohmann::json::object();
    std::vector<nlohmann::json*> stack_;  // the object or list being written
    FieldPath path_;
};

}  // namespace engine
