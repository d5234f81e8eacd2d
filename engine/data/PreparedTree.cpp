#include "engine/data/PreparedTree.h"

#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

void Shift(PreparedRef& ref, int offset) {
    if (ref.internal()) ref.node += offset;
}

void Shift(FieldLayer& layer, int offset) {
    for (FieldEntry& entry : layer) {
        if (auto* ref = std::get_if<PreparedRef>(&entry.value)) Shift(*ref, offset);
        if (auto* refs = std::get_if<std::vector<PreparedRef>>(&entry.value))
            for (PreparedRef& ref : *refs) Shift(ref, offset);
    }
}

const void* Target(const PreparedRef& ref, const std::vector<SceneObject*>& objects) {
    if (!ref.internal()) return ref.named;
    SceneObject* o = objects[static_cast<std::size_t>(ref.node)];
    switch (ref.kind) {
        case RefKind::Transform:
            return &o->transform();
        case RefKind::Component:
            return static_cast<const Component*>(o->components()[static_cast<std::size_t>(ref.component)].get());
        default:
            return o;
    }
}

}  // namespace

int PreparedTree::Add(PreparedNode node) {
    nodes_.push_back(std::move(node));
    return size() - 1;
}

int PreparedTree::Append(const PreparedTree& other, int parent) {
    const int offset = size();
    nodes_.reserve(nodes_.size() + other.nodes_.size());
    for (const PreparedNode& source : other.nodes_) {
        PreparedNode& n = nodes_.emplace_back(source);
        n.parent = source.parent < 0 ? parent : source.parent + offset;
        for (PreparedComponent& c : n.components)
            for (FieldLayer& layer : c.layers) Shift(layer, offset);
    }
    return offset;
}

std::vector<SceneObject*> PreparedTree::Create(Scene& scene, SceneObject* parent) const {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    std::vector<SceneObject*> objects;
    objects.reserve(nodes_.size());
    for (const PreparedNode& n : nodes_) {
        SceneObject& o =
            scene.CreateStagedObject(n.name, n.parent < 0 ? parent : objects[static_cast<std::size_t>(n.parent)]);
        o.SetTag(n.tag);
        o.SetLayer(n.layer);
        o.SetActive(n.active);
        o.transform().SetLocalPosition(n.position);
        o.transform().SetLocalRotation(n.rotation);
        o.transform().SetLocalScale(n.scale);
        for (const PreparedComponent& pc : n.components) {
            std::unique_ptr<Component> c = registry.CreateComponent(pc.type);
            if (!c) throw std::logic_error("component class \"" + pc.type + "\" is not registered");
            o.AddComponent(std::move(c)).SetEnabled(pc.enabled);
        }
        objects.push_back(&o);
    }
    // Field values last, once every object a reference may point at exists.
    const FieldLayerWriter::Resolve resolve = [&objects](const PreparedRef& ref) { return Target(ref, objects); };
    for (std::size_t i = 0; i < nodes_.size(); ++i)
        for (std::size_t j = 0; j < nodes_[i].components.size(); ++j)
            Apply(nodes_[i].components[j], *objects[i]->components()[j], resolve);
    return objects;
}

void PreparedTree::Apply(const PreparedComponent& prepared, Component& c, const FieldLayerWriter::Resolve& resolve) {
    for (const FieldLayer& layer : prepared.layers) {
        FieldLayerWriter writer(layer, resolve);
        c.Fields(writer);
    }
}

}  // namespace engine
