#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavFootprints.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class Collider;
class NavGeometry;

// The navigation mesh of an area of the scene, built from its solid static geometry: the enabled, solid
// colliders without a rigid body, on objects shown in the scene, on a layer of `layerMask`, whose boxes
// meet the surface's box (`size` around the object's position plus `center`, not turned or scaled).
// Colliders on `walkableLayers` are floor agents may stand on; the others are only walked around, so the
// top of a wall never becomes an island of the mesh. Boxes and meshes go in as they are; spheres and
// capsules as the box around them.
//
// Cells of 0.25 x 0.2 and tiles of 16 cells (4 units) keep the tiles a fallen wall touches within a
// millisecond to rebuild; a box whose edges fall on multiples of 4 around the arena's centre keeps walls
// across the centre lines inside one row of tiles.
//
// The mesh is built when the surface is first enabled (during the scene load, so before any agent placed
// after it is enabled) and again at every Build(). A later Build() builds again only the tiles under the
// colliders that went away, appeared or moved since the last one. The scene's NavSystem holds the mesh
// and the crowd of agents walking on it.
class NavSurface : public Component {
  public:
    void Fields(FieldVisitor& v) override;

    // Builds the mesh again from the scene as it is now.
    void Build();
    // How many builds ran (the first one included).
    int buildCount() const { return buildCount_; }

    // The settings the mesh is made with; their Problems() name what cannot be built.
    NavMeshSettings MeshSettings() const;
    // Fills `geometry` with the surface's static geometry and returns its pieces, one per collider.
    std::vector<NavFootprints::Piece> Collect(NavGeometry& geometry) const;

    // Layer masks (bit n for layer n) of the colliders that feed the mesh and of those agents walk on.
    void SetLayers(std::uint32_t layerMask, std::uint32_t walkableLayers);
    // The box, as an offset from the object's position and a size; takes effect at the next Build().
    void SetBox(const glm::vec3& center, const glm::vec3& size);
    const glm::vec3& boxCenter() const { return center_; }
    const glm::vec3& boxSize() const { return size_; }

  protected:
    void OnEnabled() override;

  private:
    bool Feeds(const Collider& collider) const;
    NavBounds box() const;

    int layerMask_ = -1;
    int walkableLayers_ = -1;
    glm::vec3 center_{0.0f};
    glm::vec3 size_{40.0f, 10.0f, 40.0f};
    // The agent and the grid; its bounds come from the box at each build.
    NavMeshSettings mesh_{.cellHeight = 0.2f, .tileSize = 16, .bounds = {}};
    int buildCount_ = 0;
};

}  // namespace engine
