#pragma once

#include <cstddef>
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/FieldRule.h"

namespace engine {

class SceneObject;
class Template;
class Transform;

using Color = glm::vec4;  // RGBA floats

// What a reference field points at.
enum class RefKind { Object, Transform, Component, Asset, Template };

// Type-erased access to one reference field. Targets travel as pointers to the kind's base class
// (SceneObject, Transform, Component, Asset, Template); `set` refuses a target of the wrong class.
struct RefSlot {
    RefKind kind;
    std::type_index type;
    std::function<const void*()> get;
    std::function<bool(const void*)> set;
};

// Type-erased access to a list of references.
struct RefListSlot {
    RefKind kind;
    std::type_index type;
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<const void*(std::size_t)> get;
    std::function<bool(std::size_t, const void*)> set;
};

// Item is void for non-vectors, so tests on it stay well-formed for every field type.
template <class T>
struct IsVector : std::false_type {
    using Item = void;
};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Item = T;
};

template <class T>
concept HasFields = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
}
&&!std::is_pointer_v<T>;

// Walks the declared fields of a component, asset or record. One declaration drives loading, copying,
// validation and state dumps:
//     void Fields(FieldVisitor& v) override { v.Field("speed", speed); v.Field("rb", rb); }
class FieldVisitor {
  public:
    virtual ~FieldVisitor() = default;

    virtual void Value(std::string_view name, bool& v) = 0;
    virtual void Value(std::string_view name, int& v) = 0;
    virtual void Value(std::string_view name, float& v) = 0;
    virtual void Value(std::string_view name, std::string& v) = 0;
    virtual void Value(std::string_view name, glm::vec2& v) = 0;
    virtual void Value(std::string_view name, glm::vec3& v) = 0;
    virtual void Value(std::string_view name, glm::vec4& v) = 0;
    virtual void Value(std::string_view name, std::vector<int>& v) = 0;
    virtual void Value(std::string_view name, std::vector<float>& v) = 0;
    virtual void Value(std::string_view name, std::vector<std::string>& v) = 0;
    virtual void Value(std::string_view name, std::vector<glm::vec3>& v) = 0;
    virtual void Value(std::string_view name, std::vector<glm::vec4>& v) = 0;
    virtual void Reference(std::string_view name, const RefSlot& slot) = 0;
    virtual void ReferenceList(std::string_view name, const RefListSlot& slot) = 0;
    // A nested record (a struct with its own Fields). Returns false to skip its fields.
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;
    // A list of records: returns the number of items the list must have (loaders) or `size` (others).
    virtual std::size_t BeginRecordList(std::string_view name, std::size_t size) = 0;
    virtual void BeginRecordItem(std::size_t index) = 0;
    virtual void EndRecordItem() = 0;
    virtual void EndRecordList() = 0;

    template <class T>
    void Field(std::string_view name, T& value);
    // The same, with what the field may hold; visitors read it through rule() while the field is visited.
    template <class T>
    void Field(std::string_view name, T& value, const FieldRule& rule);

  protected:
    // The rule of the field being visited (no limits for a field declared without one).
    const FieldRule& rule() const { return *rule_; }

  private:
    template <class T>
    void Visit(std::string_view name, T& value);

    static constexpr FieldRule kAnyField{};
    const FieldRule* rule_ = &kAnyField;

    template <class T>
    static constexpr RefKind KindOf();
    template <class T>
    static const void* ToBase(T* p);
    template <class T>
    static T* FromBase(const void* p);
};

template <class T>
constexpr RefKind FieldVisitor::KindOf() {
    using U = std::remove_const_t<T>;
    if constexpr (std::is_same_v<U, SceneObject>)
        return RefKind::Object;
    else if constexpr (std::is_same_v<U, Transform>)
        return RefKind::Transform;
    else if constexpr (std::is_same_v<U, Template>)
        return RefKind::Template;
    else if constexpr (std::is_base_of_v<Component, U>)
        return RefKind::Component;
    else {
        static_assert(std::is_base_of_v<Asset, U>,
                      "reference fields point at objects, transforms, components, "
                      "assets or templates");
        return RefKind::Asset;
    }
}

template <class T>
const void* FieldVisitor::ToBase(T* p) {
    constexpr RefKind kind = KindOf<T>();
    if constexpr (kind == RefKind::Component)
        return static_cast<const Component*>(p);
    else if constexpr (kind == RefKind::Asset)
        return static_cast<const Asset*>(p);
    else
        return p;
}

template <class T>
T* FieldVisitor::FromBase(const void* p) {
    using U = std::remove_const_t<T>;
    constexpr RefKind kind = KindOf<T>();
    if (!p) return nullptr;
    if constexpr (kind == RefKind::Component)
        return dynamic_cast<U*>(const_cast<Component*>(static_cast<const Component*>(p)));
    else if constexpr (kind == RefKind::Asset)
        return dynamic_cast<U*>(const_cast<Asset*>(static_cast<const Asset*>(p)));
    else
        return static_cast<U*>(const_cast<void*>(p));
}

template <class T>
void FieldVisitor::Field(std::string_view name, T& value) {
    Field(name, value, kAnyField);
}

template <class T>
void FieldVisitor::Field(std::string_view name, T& value, const FieldRule& rule) {
    const FieldRule* outer = rule_;
    rule_ = &rule;
    Visit(name, value);
    rule_ = outer;
}

template <class T>
void FieldVisitor::Visit(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int v = static_cast<int>(value);
        Value(name, v);
        value = static_cast<T>(v);
    } else if constexpr (std::is_pointer_v<T>) {
        using Target = std::remove_pointer_t<T>;
        RefSlot slot{KindOf<Target>(), typeid(std::remove_const_t<Target>), [&value] { return ToBase(value); },
                     [&value](const void* p) {
                         Target* t = FromBase<Target>(p);
                         if (p && !t) return false;
                         value = t;
                         return true;
                     }};
        Reference(name, slot);
    } else if constexpr (HasFields<T>) {
        if (BeginRecord(name)) {
            value.Fields(*this);
            EndRecord();
        }
    } else if constexpr (IsVector<T>::value && std::is_pointer_v<typename IsVector<T>::Item>) {
        using Target = std::remove_pointer_t<typename T::value_type>;
        RefListSlot slot{KindOf<Target>(),
                         typeid(std::remove_const_t<Target>),
                         [&value] { return value.size(); },
                         [&value](std::size_t n) { value.resize(n, nullptr); },
                         [&value](std::size_t i) { return ToBase(value[i]); },
                         [&value](std::size_t i, const void* p) {
                             Target* t = FromBase<Target>(p);
                             if (p && !t) return false;
                             value[i] = t;
                             return true;
                         }};
        ReferenceList(name, slot);
    } else if constexpr (IsVector<T>::value && HasFields<typename IsVector<T>::Item>) {
        const std::size_t n = BeginRecordList(name, value.size());
        value.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            BeginRecordItem(i);
            value[i].Fields(*this);
            EndRecordItem();
        }
        EndRecordList();
    } else {
        Value(name, value);
    }
}

}  // namespace engine
