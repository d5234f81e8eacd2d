#pragma once

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Forgets every singleton registration that belongs to a scene being unloaded.
class SingletonRegistry {
  public:
    using Clearer = void (*)(const Scene&);
    static void Add(Clearer clearer) {
        for (Clearer c : clearers())
            if (c == clearer) return;
        clearers().push_back(clearer);
    }
    static void ClearFor(const Scene& scene) {
        for (Clearer c : clearers()) c(scene);
    }

  private:
    static std::vector<Clearer>& clearers() {
        static std::vector<Clearer> list;
        return list;
    }
};

// The scene-wide singleton rule, shared by every manager class T (a Component):
// the first live instance to wake becomes T::Instance(); a later copy is refused.
template <class T>
class SceneSingleton {
  public:
    static T* Instance() { return instance_ && !instance_->object().destroyed() ? instance_ : nullptr; }

  protected:
    // Registers `self` when no live instance holds the slot; false when another does.
    static bool ClaimInstance(T& self) {
        SingletonRegistry::Add(&SceneSingleton::ClearIfIn);
        if (Instance() && Instance() != &self) return false;
        instance_ = &self;
        return true;
    }
    // The usual form: a refused copy hides its own object.
    static bool ClaimOrDeactivate(T& self) {
        if (ClaimInstance(self)) return true;
        self.object().SetActive(false);
        return false;
    }

  private:
    static void ClearIfIn(const Scene& scene) {
        if (instance_ && &instance_->scene() == &scene) instance_ = nullptr;
    }
    static inline T* instance_ = nullptr;
};

}  // namespace engine
