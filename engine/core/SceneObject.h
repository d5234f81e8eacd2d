#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

// A node of the scene tree: name, tag, layer, active flag, transform, ordered components and children.
// Objects are owned by their Scene and stay in memory until the scene is unloaded, so pointers to them never
// dangle; a destroyed object reports destroyed() and is gone from every find.
class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name, int id);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene& scene() const { return *scene_; }
    int id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the object; components below it get wake / enable / disable at once.
    void SetActive(bool active);
    bool destroyed() const { return destroyed_; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    SceneObject* parent() const { return parent_; }
    const std::vector<SceneObject*>& children() const { return children_; }
    // Re-parents (nullptr: to the top of the scene). keepWorld keeps the world pose, else the local pose.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    bool IsDescendantOf(const SceneObject& ancestor) const;

    // Direct child by name (inactive children included).
    SceneObject* FindChild(std::string_view name) const;
    // Descendant by a path of child names separated by '/'; an empty path is this object.
    SceneObject* FindPath(std::string_view path) const;
    // "Root/Child/Leaf", for messages.
    std::string Path() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // False once every component of the object is known not to handle the callback (each one's base version
    // ran), so a caller can pass the object by without looking at its components.
    bool MayHandle(Component::Repeated callback) const {
        return (unhandledByAll_ & static_cast<std::uint8_t>(callback)) == 0;
    }

    // The first component of class T (or derived from it). Answers are remembered per class: components are
    // only ever added at the end, so a component found stays the first one, and a miss is forgotten when a
    // component is added.
    template <class T>
    T* GetComponent() const {
        const void* key = &LookupKey<T>::key;
        for (const Lookup& l : lookups_)
            if (l.key == key) return static_cast<T*>(l.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if ((found = dynamic_cast<T*>(c.get()))) break;
        lookups_.push_back({key, found});
        return found;
    }

    // This object first, then descendants depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitSubtree(includeInactive, [&](const SceneObject& o) {
            for (const auto& c : o.components_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }

    // Adds a component; on an active object it wakes and enables before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        AddComponent(std::move(owned));
        return ref;
    }
    Component& AddComponent(std::unique_ptr<Component> component);

    // Depth-first pre-order walk of this object and its descendants; stop early by returning false.
    template <class Fn>
    bool VisitSubtree(bool includeInactive, Fn&& fn) const {
        if (!includeInactive && !activeInHierarchy_) return true;
        if (!fn(*this)) return false;
        for (const SceneObject* child : children_)
            if (!child->VisitSubtree(includeInactive, fn)) return false;
        return true;
    }

  private:
    friend class Component;
    friend class Scene;

    void NoteUnhandled();

    template <class T>
    struct LookupKey {
        static constexpr char key = 0;  // its address names T
    };
    struct Lookup {
        const void* key;
        void* found;  // a T*, or null
    };

    Scene* scene_;
    int id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the scene brings the object to life
    bool staged_ = true;              // under construction: no callbacks until the scene commits it
    bool destroyed_ = false;
    bool destroyPending_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<Lookup> lookups_;  // GetComponent's answers, by class
    std::uint8_t unhandledByAll_ = 0xff;   // Repeated callbacks no component of the object handles
    Transform transform_{*this};
};

}  // namespace engine
