#pragma once

#include <vector>

#include "engine/data/FieldLayerWriter.h"
#include "engine/data/PreparedNode.h"

namespace engine {

class Component;
class Scene;
class SceneObject;

// The objects of a scene or template file, parsed and checked once, in creation order (depth first, parents
// before children). References between them are object indices, so the same tree can be created many times.
class PreparedTree {
  public:
    int Add(PreparedNode node);
    // Copies `other` in, its top objects under `parent` (-1: at the top), its inner references moved along.
    // Returns the index of its first object.
    int Append(const PreparedTree& other, int parent);

    PreparedNode& node(int index) { return nodes_[static_cast<std::size_t>(index)]; }
    const PreparedNode& node(int index) const { return nodes_[static_cast<std::size_t>(index)]; }
    const std::vector<PreparedNode>& nodes() const { return nodes_; }
    int size() const { return static_cast<int>(nodes_.size()); }

    // Makes the objects as staged objects of `scene`, the top ones under `parent` (nullptr: at the top of the
    // scene), with their components and field values. Returns them in tree order; nothing is committed.
    std::vector<SceneObject*> Create(Scene& scene, SceneObject* parent) const;

    // Writes every layer of a prepared component into `c`.
    static void Apply(const PreparedComponent& prepared, Component& c, const FieldLayerWriter::Resolve& resolve);

  private:
    std::vector<PreparedNode> nodes_;
};

}  // namespace engine
