/*
 * Keeps a node's parent and child links, transform and component list in step with what its scene
 * is told. A move takes the node out of one child list, appends it to another, settles the
 * transform and, once the node is no longer staged, reports the change to the scene. The searches
 * and the path text only read those links.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name, int id) : scene_(&scene), id_(id), name_(std::move(name)) {}

void SceneObject::SetTag(std::string tag) {
    // The scene hears about the tag being left while the object still carries it, and about the
    // new one once it is in place.
    scene_->TagChanged(tag_);
    tag_ = std::move(tag);
    scene_->TagChanged(tag_);
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    scene_->ReparentChanged(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_ || parent == this || destroyed_) return;
    if (parent && parent->IsDescendantOf(*this)) return;  // would make a cycle
    // Read before the links change: these getters work through parent_, so after the move they
    // would answer for the new parent.
    const glm::vec3 position = transform_.position();
    const glm::quat rotation = transform_.rotation();
    const glm::vec3 scale = transform_.lossyScale();
    const unsigned long long version = transform_.version();
    scene_->RemoveFromParent(*this);
    parent_ = parent;
    (parent ? parent->children_ : scene_->roots_).push_back(this);
    transform_.Reparented(version);
    if (keepWorld) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
        const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        // Component by component: a world scale of 2 under a parent scale of 4 becomes a local
        // scale of 0.5.
        transform_.SetLocalScale(scale / parentScale);
    } else {
        transform_.InvalidateWorld();
    }
    // Moving under a hidden parent hides the object; moving out of one shows it.
    if (!staged_) scene_->ReparentChanged(*this);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
    for (const SceneObject* p = parent_; p; p = p->parent_)
        if (p == &ancestor) return true;
    return false;
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
    for (SceneObject* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

SceneObject* SceneObject::FindPath(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    std::size_t length = name_.size();
    for (const SceneObject* up = parent_; up; up = up->parent_) length += up->name_.size() + 1;
    // Filled with slashes, then names are written from the back. For B under A the length is 3: B
    // goes to index 2, A to index 0, and the slash at 1 is left standing.
    std::string path(length, '/');
    std::size_t end = length;
    for (const SceneObject* o = this; o; o = o->parent_) {
        end -= o->name_.size();
        path.replace(end, o->name_.size(), o->name_);
        if (end > 0) --end;
    }
    return path;
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = this;
    unhandledByAll_ &= c.unhandled_;
    components_.push_back(std::move(component));
    // Only remembered misses go, since the new component may answer them. Hits stay right because
    // it was appended last.
    std::erase_if(lookups_, [](const Lookup& l) { return l.found == nullptr; });
    scene_->ComponentAdded(c);
    return c;
}

void SceneObject::NoteUnhandled() {
    // A bit survives only if each component has it set; with no components the mask stays full.
    std::uint8_t all = 0xff;
    for (const auto& c : components_) all &= c->unhandled_;
    unhandledByAll_ = all;
}

}  // namespace engine
