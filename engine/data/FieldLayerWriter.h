#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/FieldVisitor.h"
#include "engine/data/PreparedValue.h"

namespace engine {

// Writes one prepared layer into a component (or asset) as its Fields() visits them. `resolve` turns a
// prepared reference into its target (a pointer to the kind's base class), or nullptr.
class FieldLayerWriter : public FieldVisitor {
  public:
    using Resolve = std::function<const void*(const PreparedRef&)>;

    FieldLayerWriter(const FieldLayer& layer, const Resolve& resolve) : layer_(&layer), resolve_(&resolve) {}

    void Value(std::string_view, bool& v) override { Write(v); }
    void Value(std::string_view, int& v) override { Write(v); }
    void Value(std::string_view, float& v) override { Write(v); }
    void Value(std::string_view, std::string& v) override { Write(v); }
    void Value(std::string_view, glm::vec2& v) override { Write(v); }
    void Value(std::string_view, glm::vec3& v) override { Write(v); }
    void Value(std::string_view, glm::vec4& v) override { Write(v); }
    void Value(std::string_view, std::vector<int>& v) override { Write(v); }
    void Value(std::string_view, std::vector<float>& v) override { Write(v); }
    void Value(std::string_view, std::vector<std::string>& v) override { Write(v); }
    void Value(std::string_view, std::vector<glm::vec3>& v) override { Write(v); }
    void Value(std::string_view, std::vector<glm::vec4>& v) override { Write(v); }
    void Reference(std::string_view name, const RefSlot& slot) override;
    void ReferenceList(std::string_view name, const RefListSlot& slot) override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override {}
    std::size_t BeginRecordList(std::string_view name, std::size_t size) override;
    void BeginRecordItem(std::size_t) override {}
    void EndRecordItem() override {}
    void EndRecordList() override {}

  protected:
    // The layer's value for the field visited now, if it sets one.
    const PreparedValue* Next();

  private:
    template <class T>
    void Write(T& v) {
        if (const PreparedValue* p = Next()) v = std::get<T>(*p);
    }

    const FieldLayer* layer_;
    const Resolve* resolve_;
    std::uint32_t visit_ = 0;
    std::size_t next_ = 0;
};

}  // namespace engine
