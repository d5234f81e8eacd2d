#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "engine/nav/NavPath.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

class NavMesh;

// Point and path questions about a navigation mesh. Answers follow the mesh's current tiles.
class NavQuery {
  public:
    explicit NavQuery(const NavMesh& mesh);
    ~NavQuery();
    NavQuery(const NavQuery&) = delete;
    NavQuery& operator=(const NavQuery&) = delete;

    // The nearest point of the mesh inside the box of `halfExtents` around `point`.
    std::optional<glm::vec3> FindNearest(const glm::vec3& point, const glm::vec3& halfExtents) const;
    // Whether the mesh passes within `maxDistance` of `point`.
    bool IsOnMesh(const glm::vec3& point, float maxDistance) const;
    // The straight path between the mesh points nearest to `start` and `end` (each searched within
    // `halfExtents`); nothing when either has no mesh nearby.
    std::optional<NavPath> FindPath(const glm::vec3& start, const glm::vec3& end, const glm::vec3& halfExtents) const;

  private:
    struct MeshPoint;

    std::optional<MeshPoint> Nearest(const glm::vec3& point, const glm::vec3& halfExtents) const;

    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<const dtQueryFilter> filter_;
};

}  // namespace engine
