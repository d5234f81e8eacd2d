/*
 * Answers point and path questions by handing them to a Detour query over the mesh. Each question
 * first snaps its points to the mesh through Nearest, which also yields the polygon that Detour's
 * path search starts from or aims at. A path then takes two passes: one finds a corridor of
 * neighbouring polygons, the other pulls a straight line through it and keeps the corners.
 */
#include "engine/nav/NavQuery.h"

#include <array>
#include <glm/geometric.hpp>
#include <stdexcept>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/nav/NavMesh.h"

namespace engine {
namespace {

constexpr int kMaxSearchNodes = 2048;
// A longer corridor is cut at this length. Its last polygon is then not the goal's, so FindPath
// reports the path as partial.
constexpr int kMaxPathPolygons = 256;
constexpr int kMaxPathCorners = 256;

}  // namespace

struct NavQuery::MeshPoint {
    dtPolyRef polygon;
    glm::vec3 position;
};

NavQuery::NavQuery(const NavMesh& mesh)
    : query_(dtAllocNavMeshQuery(), &dtFreeNavMeshQuery), filter_(std::make_unique<dtQueryFilter>()) {
    // The query keeps a pointer to the Detour mesh, so the NavMesh must outlive this object.
    if (!query_ || dtStatusFailed(query_->init(&mesh.detour(), kMaxSearchNodes))) {
        throw std::runtime_error("NavQuery: Detour could not set up the query");
    }
}

// Defined here, where dtQueryFilter is a complete type that unique_ptr can delete.
NavQuery::~NavQuery() = default;

std::optional<NavQuery::MeshPoint> NavQuery::Nearest(const glm::vec3& point, const glm::vec3& halfExtents) const {
    MeshPoint nearest{0, point};
    const dtStatus status =
        query_->findNearestPoly(&point.x, &halfExtents.x, filter_.get(), &nearest.polygon, &nearest.position.x);
    // Detour reports success even when the box touches no polygon and leaves the reference at 0,
    // so both are tested.
    if (dtStatusFailed(status) || nearest.polygon == 0) return std::nullopt;
    return nearest;
}

std::optional<glm::vec3> NavQuery::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents) const {
    const std::optional<MeshPoint> nearest = Nearest(point, halfExtents);
    if (!nearest) return std::nullopt;
    return nearest->position;
}

bool NavQuery::IsOnMesh(const glm::vec3& point, float maxDistance) const {
    const std::optional<glm::vec3> nearest = FindNearest(point, glm::vec3(maxDistance));
    // The search box reaches further at its corners than maxDistance. With a distance of 1, a mesh
    // point 0.9 away on both x and z is in the box but about 1.27 away, so the true distance
    // decides.
    return nearest && glm::distance(*nearest, point) <= maxDistance;
}

std::optional<NavPath> NavQuery::FindPath(const glm::vec3& start, const glm::vec3& end,
                                          const glm::vec3& halfExtents) const {
    const std::optional<MeshPoint> from = Nearest(start, halfExtents);
    const std::optional<MeshPoint> to = Nearest(end, halfExtents);
    if (!from || !to) return std::nullopt;

    std::array<dtPolyRef, kMaxPathPolygons> polygons{};
    int polygonCount = 0;
    const dtStatus found = query_->findPath(from->polygon, to->polygon, &from->position.x, &to->position.x,
                                            filter_.get(), polygons.data(), &polygonCount, kMaxPathPolygons);
    if (dtStatusFailed(found) || polygonCount == 0) return std::nullopt;

    // A partial corridor ends on the polygon nearest to the goal; aim at the goal's nearest point on it.
    glm::vec3 goal = to->position;
    const bool partial = polygons[polygonCount - 1] != to->polygon;
    if (partial) query_->closestPointOnPoly(polygons[polygonCount - 1], &to->position.x, &goal.x, nullptr);

    std::array<glm::vec3, kMaxPathCorners> corners{};
    int cornerCount = 0;
    const dtStatus straight = query_->findStraightPath(&from->position.x, &goal.x, polygons.data(), polygonCount,
                                                       &corners[0].x, nullptr, nullptr, &cornerCount, kMaxPathCorners);
    if (dtStatusFailed(straight)) return std::nullopt;
    // Only the first cornerCount entries were filled; the rest of the array is left out.
    return NavPath{{corners.begin(), corners.begin() + cornerCount}, partial};
}

}  // namespace engine
