#pragma once

#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

// What the scenery managers share: the registration of the scene objects of one tag that carry the manager's
// component, listed in hierarchy order and mapped to that component for the blasts' lookups, and the
// starting hit count of a piece.
class SceneryLookup {
  public:
    template <class T>
    using Map = std::unordered_map<const engine::SceneObject*, T*>;  // lookups only, never walked

    // Adds every shown object tagged `tag` with a T component that is not yet listed.
    template <class T>
    static void Register(const engine::Scene& scene, std::string_view tag, std::vector<engine::SceneObject*>& list,
                         Map<T>& map) {
        for (engine::SceneObject* obj : scene.FindAllWithTag(tag)) {
            T* component = obj->GetComponent<T>();
            if (!component || map.contains(obj)) continue;
            list.push_back(obj);
            map.emplace(obj, component);
        }
    }

    // A piece's starting hit count: its own `customHP` when it asks for it (or no manager is there), else the
    // count its manager holds for pieces without their own.
    template <class M>
    static int StartingHP(bool useCustomHP, int customHP, const M* manager, int M::*managerHP) {
        return useCustomHP || !manager ? customHP : manager->*managerHP;
    }

    // The component registered for `obj`, or null for an object no one registered.
    template <class T>
    static T* Find(const Map<T>& map, const engine::SceneObject* obj) {
        const auto it = map.find(obj);
        return it == map.end() ? nullptr : it->second;
    }
};
