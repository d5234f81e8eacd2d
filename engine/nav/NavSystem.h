#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavFootprints.h"

namespace engine {

class NavAgent;
class NavCrowd;
class NavGeometry;
class NavMesh;
class NavQuery;
class NavSurface;
class Scene;

// A scene's navigation: the mesh, query and crowd of every NavSurface, in the order the surfaces were
// first built, and the enabled agents. Each physics step (installed before the physics system, so that
// the bodies the agents hold follow them in the same step) it places the agents waiting for the mesh,
// steps every crowd and moves each placed agent's object to its agent.
class NavSystem : public SceneSystem {
  public:
    // The scene's navigation system, added if the scene has none yet; it keeps baked meshes in the runtime's
    // cache folder, when there is one.
    static NavSystem& Install(Scene& scene);

    NavSystem();
    ~NavSystem() override;

    void PhysicsStep(float dt) override;
    void Shutdown() override;

    // Builds the surface's mesh: all of it the first time (the mesh takes the surface's settings then),
    // afterwards only the tiles under geometry that changed. Settings that cannot be built are logged as
    // an error naming the surface, and the surface gets no mesh.
    void Build(NavSurface& surface);

    // The surface's mesh, query and crowd; null when it has no mesh.
    const NavMesh* mesh(const NavSurface& surface) const;
    const NavQuery* query(const NavSurface& surface) const;
    NavCrowd* crowd(const NavSurface& surface) const;
    // The first surface that has a mesh; agents without a surface of their own walk on it.
    NavSurface* firstSurface() const;

    // Where first builds look for a baked mesh and store the one they make, and rebuilds their tiles; none:
    // always built.
    void SetBakeCache(std::optional<NavBakeCache> cache);

    // Called by agents as they are enabled and disabled.
    void AddAgent(NavAgent& agent);
    void RemoveAgent(NavAgent& agent);

  private:
    struct Entry {
        NavSurface* surface;
        std::unique_ptr<NavMesh> mesh;
        std::unique_ptr<NavQuery> query;
        std::unique_ptr<NavCrowd> crowd;
        NavFootprints footprints;

        Entry(NavSurface& s, std::unique_ptr<NavMesh> m);
        Entry(Entry&&) noexcept;
        Entry& operator=(Entry&&) noexcept;
        ~Entry();
    };

    const Entry* Find(const NavSurface& surface) const;
    int IndexOf(const NavSurface& surface) const;  // -1 when the surface has no entry
    Entry* Create(NavSurface& surface);
    void BuildFirst(NavMesh& mesh, const NavGeometry& geometry);

    std::vector<Entry> entries_;
    std::vector<NavAgent*> agents_;  // in the order they were enabled
    std::optional<NavBakeCache> bakeCache_;
};

}  // namespace engine
