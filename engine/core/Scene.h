#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Scheduler.h"

namespace engine {

class Random;
class Runtime;
class SceneObject;
struct Time;

// One loaded level: owns its objects, the creation order of their components, delayed calls, routines and
// systems, and runs the phases of a frame over them.
class Scene {
  public:
    Scene(Runtime& runtime, std::string name);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Runtime& runtime() const { return *runtime_; }
    Time& time() const;
    Random& random() const;
    const std::string& name() const { return name_; }

    // A live object: on an active parent (or at the top) it is active at once.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // An object under construction: no callbacks run until Commit() on its root.
    SceneObject& CreateStagedObject(std::string name, SceneObject* parent = nullptr);
    // Brings a staged subtree to life: wake and enable for its active parts, in tree order.
    void Commit(SceneObject& root);
    // Removes the object and its subtree at the end of the frame.
    void Destroy(SceneObject& object);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    // Every object ever created in this scene, in creation order (destroyed ones included).
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    // Finds visit active objects in hierarchy order (roots in order, depth first). Tag finds are cached per
    // tag until an object is shown, hidden, re-tagged or moved.
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    SceneObject* FindByName(std::string_view name) const;
    // The first active object tagged "MainCamera"; cached until an object is shown, hidden, re-tagged or moved.
    SceneObject* mainCamera() const;
    static constexpr std::string_view kMainCameraTag = "MainCamera";

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* system() const {
        for (const auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    Scheduler& scheduler() { return scheduler_; }
    RoutineRunner& routines() { return routines_; }
    bool inEndOfFrame() const { return inEndOfFrame_; }

    // Frame phases, driven by the Runtime.
    void RunFirstFrames();
    void RunPhysicsStep(float dt);
    void RunFrame();
    void RunDueCallsAndRoutines();
    void RunAfterFrame(float dt);
    void RunEndOfFrame();

    // Components in creation order (destroyed ones are dropped at the end of each frame).
    const std::vector<Component*>& components() const { return order_; }

  private:
    friend class Component;
    friend class SceneObject;

    SceneObject& NewObject(std::string name, SceneObject* parent, bool staged);
    void ComponentAdded(Component& c);
    void ComponentEnabledChanged(Component& c);
    void ReparentChanged(SceneObject& o);
    void UpdateHierarchy(SceneObject& o, bool parentActive);
    void Enable(Component& c);
    void Disable(Component& c);
    void Wake(Component& c);
    void RemoveFromParent(SceneObject& o);
    void DestroyNow(SceneObject& o);
    template <class Fn>
    void ForEachStarted(Component::Repeated callback, Fn&& fn);
    void NoteRunningChange(Component& c) { runningChanges_.push_back(&c); }
    void SyncRunning();
    void Unload();

    Runtime* runtime_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> order_;
    // Per frame pass, the started components enabled on active objects that handle its callback, in creation
    // order: each pass walks only its own. Changes wait in runningChanges_ until the next pass begins, so a
    // pass never sees its list move.
    static constexpr std::array<Component::Repeated, 3> kPasses{
        Component::Repeated::PhysicsStep, Component::Repeated::Frame, Component::Repeated::AfterFrame};
    std::array<std::vector<Component*>, kPasses.size()> passes_;
    std::vector<Component*> runningChanges_;
    unsigned long long nextCreationIndex_ = 0;
    std::deque<Component*> firstFrameQueue_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    Scheduler scheduler_;
    RoutineRunner routines_;
    bool inEndOfFrame_ = false;
    bool unloading_ = false;
    // A tag's find is kept until an object of that tag is shown, hidden, retagged or moved in the tree.
    struct TagFind {
        bool stale = true;
        std::vector<SceneObject*> found;
    };
    TagFind& TagFindOf(std::string_view tag) const;
    const std::vector<SceneObject*>& TaggedObjects(std::string_view tag, TagFind& find) const;
    void TagChanged(std::string_view tag);
    // Every tag in `root`'s subtree, hidden parts included (its place among the finds changes).
    void SubtreeTagsChanged(const SceneObject& root);
    mutable std::map<std::string, TagFind, std::less<>> tagFinds_;
    mutable TagFind* mainCameraFind_ = nullptr;  // the main camera tag's entry, looked up once
};

}  // namespace engine
