/*
 * Keeps components in step with the object tree and calls their callbacks as objects are shown,
 * hidden and destroyed. UpdateHierarchy works out which objects are active and calls Wake, Enable
 * or Disable; Enable queues a first frame, and once RunFirstFrames has run it, SyncRunning enters
 * the component in the lists that ForEachStarted walks. Destroy only queues an object:
 * RunEndOfFrame detaches it, and its memory stays in objects_ until Unload, so plain pointers held
 * elsewhere in the scene remain valid. Changes to the tree also mark cached tag finds stale.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SceneSingleton.h"

namespace engine {
namespace {

// No exception may cross a frame callback: it is logged with the object and the frame goes on.
template <class Fn>
void Guarded(Component& c, const char* what, Fn&& fn) {
    try {
        fn();
    } catch (const std::exception& ex) {
        Log::Error(std::string(what) + " of " + std::string(c.typeName()) + " failed: " + ex.what(), &c.object());
    }
}

}  // namespace

Scene::Scene(Runtime& runtime, std::string name) : runtime_(&runtime), name_(std::move(name)) {}

Scene::~Scene() {
    Unload();
}

Time& Scene::time() const {
    return runtime_->time();
}
Random& Scene::random() const {
    return runtime_->random();
}

SceneObject& Scene::NewObject(std::string name, SceneObject* parent, bool staged) {
    // Numbers start at 1 and do not repeat within a scene, as destroyed objects keep their place
    // in objects_ until it unloads.
    auto owned = std::make_unique<SceneObject>(*this, std::move(name), static_cast<int>(objects_.size()) + 1);
    SceneObject& o = *owned;
    objects_.push_back(std::move(owned));
    o.staged_ = staged;
    o.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(&o);
    return o;
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    SceneObject& o = NewObject(std::move(name), parent, false);
    // The object has no components yet, so this only settles whether it is active; ComponentAdded
    // wakes those added later.
    UpdateHierarchy(o, parent ? parent->activeInHierarchy_ : true);
    return o;
}

SceneObject& Scene::CreateStagedObject(std::string name, SceneObject* parent) {
    return NewObject(std::move(name), parent, true);
}

void Scene::Commit(SceneObject& root) {
    // The whole subtree is unstaged first, hidden parts included, because UpdateHierarchy treats a
    // staged object as inactive.
    root.VisitSubtree(true, [](const SceneObject& o) {
        const_cast<SceneObject&>(o).staged_ = false;
        return true;
    });
    UpdateHierarchy(root, root.parent_ ? root.parent_->activeInHierarchy_ : true);
}

void Scene::Destroy(SceneObject& object) {
    // Repeated requests are ignored. Until the end of the frame the object stays active and can
    // still be found.
    if (object.destroyed_ || object.destroyPending_) return;
    object.destroyPending_ = true;
    destroyQueue_.push_back(&object);
}

SceneObject* Scene::FindWithTag(std::string_view tag) const {
    const std::vector<SceneObject*>& found = TaggedObjects(tag, TagFindOf(tag));
    return found.empty() ? nullptr : found.front();
}

SceneObject* Scene::mainCamera() const {
    // The pointer stays good as the map grows, since std::map does not move its entries; Unload
    // clears both together.
    if (!mainCameraFind_) mainCameraFind_ = &TagFindOf(kMainCameraTag);
    const std::vector<SceneObject*>& found = TaggedObjects(kMainCameraTag, *mainCameraFind_);
    return found.empty() ? nullptr : found.front();
}

// Returns a copy, because the cached list is rebuilt in place by a later find.
std::vector<SceneObject*> Scene::FindAllWithTag(std::string_view tag) const {
    return TaggedObjects(tag, TagFindOf(tag));
}

Scene::TagFind& Scene::TagFindOf(std::string_view tag) const {
    // The map compares with std::less<>, so a string is built only the first time a tag is looked
    // up.
    auto at = tagFinds_.find(tag);
    if (at == tagFinds_.end()) at = tagFinds_.emplace(std::string(tag), TagFind{}).first;
    return at->second;
}

const std::vector<SceneObject*>& Scene::TaggedObjects(std::string_view tag, TagFind& find) const {
    if (!find.stale) return find.found;
    find.stale = false;
    find.found.clear();
    for (const SceneObject* root : roots_)
        root->VisitSubtree(false, [&](const SceneObject& o) {
            if (o.CompareTag(tag)) find.found.push_back(const_cast<SceneObject*>(&o));
            return true;
        });
    return find.found;
}

void Scene::TagChanged(std::string_view tag) {
    // A tag nobody has looked up has no entry and needs none: a new entry starts out stale.
    const auto at = tagFinds_.find(tag);
    if (at != tagFinds_.end()) at->second.stale = true;
}

void Scene::SubtreeTagsChanged(const SceneObject& root) {
    root.VisitSubtree(true, [this](const SceneObject& o) {
        TagChanged(o.tag());
        return true;
    });
}

SceneObject* Scene::FindByName(std::string_view name) const {
    SceneObject* found = nullptr;
    for (const SceneObject* root : roots_) {
        root->VisitSubtree(false, [&](const SceneObject& o) {
            if (o.name() == name) found = const_cast<SceneObject*>(&o);
            return found == nullptr;
        });
        if (found) break;
    }
    return found;
}

void Scene::ComponentAdded(Component& c) {
    c.creationIndex_ = nextCreationIndex_++;
    order_.push_back(&c);
    SceneObject& o = c.object();
    // On an inactive object the component is only recorded; UpdateHierarchy wakes it when the
    // object is first shown.
    if (!o.activeInHierarchy_) return;
    Wake(c);
    // OnWake may have hidden the object, so its state is read again.
    if (o.activeInHierarchy_) Enable(c);
}

void Scene::ComponentEnabledChanged(Component& c) {
    // On a hidden object the changed flag has no effect yet; Enable reads it when the object is
    // shown.
    if (!c.object().activeInHierarchy_) return;
    if (c.enabled_)
        Enable(c);
    else
        Disable(c);
}

void Scene::ReparentChanged(SceneObject& o) {
    UpdateHierarchy(o, o.parent_ ? o.parent_->activeInHierarchy_ : true);
}

void Scene::UpdateHierarchy(SceneObject& o, bool parentActive) {
    // One false term is enough: an object with activeSelf_ set stays inactive under a hidden
    // parent.
    const bool active = !o.staged_ && !o.destroyed_ && o.activeSelf_ && parentActive && !unloading_;
    if (active != o.activeInHierarchy_) {
        o.activeInHierarchy_ = active;
        TagChanged(o.tag_);
        // Index loops: callbacks may add components or children, or hide this very object.
        for (std::size_t i = 0; i < o.components_.size(); ++i) {
            // A component added by a callback in this loop was already woken by ComponentAdded;
            // when the loop reaches it, woken_ and live_ turn the second calls into no-ops.
            Component& c = *o.components_[i];
            if (active) {
                // A callback hid the object, and the nested UpdateHierarchy has already disabled
                // what was live.
                if (!o.activeInHierarchy_) break;
                Wake(c);
                if (o.activeInHierarchy_) Enable(c);
            } else {
                Disable(c);
                // Hiding the object ends the component's routines, while disabling only the
                // component, through ComponentEnabledChanged, leaves them running.
                routines_.StopOwnedBy(c);
            }
        }
    }
    // Children are visited even when this object did not change, and get its current state rather
    // than the local one, which a callback may have outdated.
    for (std::size_t i = 0; i < o.children_.size(); ++i) UpdateHierarchy(*o.children_[i], o.activeInHierarchy_);
}

void Scene::Wake(Component& c) {
    if (c.woken_) return;
    // Set before the call, so a nested show of the object cannot run OnWake twice.
    c.woken_ = true;
    Guarded(c, "OnWake", [&] { c.OnWake(); });
}

void Scene::Enable(Component& c) {
    if (c.live_ || !c.enabled_ || !c.object().activeInHierarchy_) return;
    // Set before OnEnabled, so a callback that disables its own component finds it live and gets a
    // matching OnDisabled.
    c.live_ = true;
    NoteRunningChange(c);
    // The first frame comes once in a component's life, and startQueued_ prevents a second entry
    // when it is hidden and shown again before its turn.
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        firstFrameQueue_.push_back(&c);
    }
    Guarded(c, "OnEnabled", [&] { c.OnEnabled(); });
}

void Scene::Disable(Component& c) {
    if (!c.live_) return;
    c.live_ = false;
    NoteRunningChange(c);
    Guarded(c, "OnDisabled", [&] { c.OnDisabled(); });
}

void Scene::RunFirstFrames() {
    // Runs until the queue is empty, so components enabled by an OnFirstFrame get their own in the
    // same call.
    while (!firstFrameQueue_.empty()) {
        Component& c = *firstFrameQueue_.front();
        firstFrameQueue_.pop_front();
        // Cleared before the check below, so that a component skipped as hidden can be queued
        // again by Enable.
        c.startQueued_ = false;
        // A component hidden before its turn gets its first frame when it is next shown.
        if (!c.live_ || c.started_) continue;
        c.started_ = true;
        NoteRunningChange(c);
        Guarded(c, "OnFirstFrame", [&] { c.OnFirstFrame(); });
    }
}

void Scene::SyncRunning() {
    const auto byCreation = [](const Component* a, const Component* b) {
        return a->creationIndex_ < b->creationIndex_;
    };
    for (Component* c : runningChanges_) {
        // Only the state at this moment counts: a component shown, hidden and shown again has
        // several entries, and those after the first find nothing left to change.
        const bool wanted = c->live_ && c->started_;
        if (wanted == c->running_) continue;
        c->running_ = wanted;
        for (std::size_t pass = 0; pass < kPasses.size(); ++pass) {
            std::vector<Component*>& list = passes_[pass];
            // Lists are sorted by creation index: with 2, 5 and 9 present, component 7 goes in
            // before 9, however late it was enabled.
            const auto at = std::lower_bound(list.begin(), list.end(), c, byCreation);
            if (!wanted) {
                // The component may be absent here, as it is listed only for callbacks it handles.
                if (at != list.end() && *at == c) list.erase(at);
            } else if (c->Handles(kPasses[pass])) {
                list.insert(at, c);
            }
        }
    }
    runningChanges_.clear();
}

// Components that start or are shown during a pass join from the next pass; those hidden during it are skipped.
// One whose base version ran (it does not handle the callback) leaves the pass's list for good.
template <class Fn>
void Scene::ForEachStarted(Component::Repeated callback, Fn&& fn) {
    SyncRunning();
    const auto pass = static_cast<std::size_t>(std::find(kPasses.begin(), kPasses.end(), callback) - kPasses.begin());
    std::vector<Component*>& list = passes_[pass];
    bool dropped = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (c.live_ && c.started_ && c.Handles(callback)) fn(c);
        dropped = dropped || !c.Handles(callback);
    }
    // Erasing waits until the loop is over, so the indexes above stay valid.
    if (dropped) std::erase_if(list, [&](const Component* c) { return !c->Handles(callback); });
}

void Scene::RunPhysicsStep(float dt) {
    // Repeated before each step, so objects created in one step have their first frame before the
    // next.
    RunFirstFrames();
    ForEachStarted(Component::Repeated::PhysicsStep,
                   [](Component& c) { Guarded(c, "OnPhysicsStep", [&] { c.OnPhysicsStep(); }); });
    // Systems step after the components and so see what those changed. The index loop tolerates a
    // system being added meanwhile.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(dt);
}

void Scene::RunFrame() {
    RunFirstFrames();
    ForEachStarted(Component::Repeated::Frame, [](Component& c) { Guarded(c, "OnFrame", [&] { c.OnFrame(); }); });
}

void Scene::RunDueCallsAndRoutines() {
    scheduler_.RunDue(time().time);
    routines_.ResumeTimed(time().time, time().frameCount);
}

void Scene::RunAfterFrame(float dt) {
    ForEachStarted(Component::Repeated::AfterFrame,
                   [](Component& c) { Guarded(c, "OnAfterFrame", [&] { c.OnAfterFrame(); }); });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->AfterFrame(dt);
}

void Scene::RunEndOfFrame() {
    inEndOfFrame_ = true;
    routines_.ResumeEndOfFrame(time().time, time().frameCount);
    inEndOfFrame_ = false;
    // Destroys requested by the destroys themselves run in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) DestroyNow(*destroyQueue_[i]);
    if (destroyQueue_.empty()) return;
    destroyQueue_.clear();
    // The pass lists may still hold destroyed components; the next SyncRunning removes them.
    std::erase_if(order_, [](Component* c) { return c->object().destroyed(); });
}

void Scene::DestroyNow(SceneObject& o) {
    // An object may be queued along with its ancestor, whose turn has then already destroyed it.
    if (o.destroyed_) return;
    // The whole subtree is marked before any OnDisabled runs, so a callback cannot make part of it
    // active again.
    o.VisitSubtree(true, [](const SceneObject& d) {
        const_cast<SceneObject&>(d).destroyed_ = true;
        return true;
    });
    // Callbacks run before the detach, so OnDisabled still finds the object under its parent.
    UpdateHierarchy(o, false);
    const unsigned long long version = o.transform().version();
    RemoveFromParent(o);
    o.parent_ = nullptr;
    o.transform().Reparented(version);
}

// Must be called while parent_ still names the old parent, since that picks the list to erase
// from.
void Scene::RemoveFromParent(SceneObject& o) {
    SubtreeTagsChanged(o);
    auto& list = o.parent_ ? o.parent_->children_ : roots_;
    list.erase(std::remove(list.begin(), list.end(), &o), list.end());
}

void Scene::Unload() {
    if (unloading_) return;
    // Disable everything while every object still exists, then forget the singletons, then free.
    for (std::size_t i = 0; i < order_.size(); ++i) Disable(*order_[i]);
    // From here on UpdateHierarchy finds every object inactive, so the teardown below cannot wake
    // or enable anything through it.
    unloading_ = true;
    // Destroying a coroutine runs the destructors of its locals, so this comes while the owning
    // components still exist.
    routines_.StopAll();
    scheduler_.Clear();
    firstFrameQueue_.clear();
    SingletonRegistry::ClearFor(*this);
    // Shut down in reverse order of adding, so a system ends before those it was added after.
    for (auto it = systems_.rbegin(); it != systems_.rend(); ++it) (*it)->Shutdown();
    order_.clear();
    for (auto& list : passes_) list.clear();
    runningChanges_.clear();
    roots_.clear();
    tagFinds_.clear();
    mainCameraFind_ = nullptr;
    // Freed after the lists that point into the objects, but before the systems, which stay
    // reachable through system() meanwhile.
    objects_.clear();
    systems_.clear();
}

}  // namespace engine
