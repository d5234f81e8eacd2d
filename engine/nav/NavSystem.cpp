/*
 * Keeps one entry per surface, holding its mesh with the query and crowd that work on it, and
 * drives the enabled agents over them. Build gathers a surface's colliders, then either makes the
 * whole mesh, through the bake cache if there is one, or rebuilds only the tiles under what
 * changed. The physics step places waiting agents, advances the crowds and then moves the agents'
 * objects, in that order. Surfaces and agents are held by plain pointers and are not owned here.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavBakeCache.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavQuery.h"
#include "engine/nav/NavSurface.h"

namespace engine {

// The members are set in the order they are declared, so the mesh is in place before the query and
// crowd take a reference to it. The mesh sits on the heap, so that reference still holds when the
// entry moves as entries_ grows.
NavSystem::Entry::Entry(NavSurface& s, std::unique_ptr<NavMesh> m)
    : surface(&s),
      mesh(std::move(m)),
      query(std::make_unique<NavQuery>(*mesh)),
      crowd(std::make_unique<NavCrowd>(*mesh)) {}
NavSystem::Entry::Entry(Entry&&) noexcept = default;
NavSystem::Entry& NavSystem::Entry::operator=(Entry&&) noexcept = default;
NavSystem::Entry::~Entry() {
    // The crowd and the query point into the mesh: they go first.
    crowd.reset();
    query.reset();
}

NavSystem& NavSystem::Install(Scene& scene) {
    if (NavSystem* existing = scene.system<NavSystem>()) return *existing;
    NavSystem& nav = scene.AddSystem<NavSystem>();
    // The cache is set only when the system is created; a later Install leaves a cache chosen
    // through SetBakeCache alone.
    if (const std::filesystem::path& dir = scene.runtime().cacheDir(); !dir.empty())
        nav.SetBakeCache(NavBakeCache(dir / "nav"));
    return nav;
}

NavSystem::NavSystem() = default;
NavSystem::~NavSystem() = default;

void NavSystem::PhysicsStep(float dt) {
    // Index loops: placing an agent may run game code that enables or disables others.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (!agents_[i]->isOnNavMesh()) agents_[i]->TryJoin(true);
    for (Entry& entry : entries_) entry.crowd->Update(dt);
    // Asked again after the crowds have moved, so an agent placed by the first loop already
    // follows in this step.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->isOnNavMesh()) agents_[i]->Follow(dt);
}

void NavSystem::Shutdown() {
    agents_.clear();
    entries_.clear();
}

const NavSystem::Entry* NavSystem::Find(const NavSurface& surface) const {
    const int index = IndexOf(surface);
    // The pointer holds only until entries_ changes: adding a surface may move the entries.
    return index < 0 ? nullptr : &entries_[static_cast<std::size_t>(index)];
}

int NavSystem::IndexOf(const NavSurface& surface) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].surface == &surface) return static_cast<int>(i);
    return -1;
}

NavSystem::Entry* NavSystem::Create(NavSurface& surface) {
    try {
        // The mesh is made before the vector grows, so if its settings are refused no entry is
        // left behind and the next Build of this surface counts as a first one again.
        entries_.emplace_back(surface, std::make_unique<NavMesh>(surface.MeshSettings()));
        // The mesh gets a pointer to the cache inside this system, not a cache of its own.
        if (bakeCache_) entries_.back().mesh->SetTileCache(&*bakeCache_);
        return &entries_.back();
    } catch (const std::invalid_argument& e) {
        Log::Error("NavSurface on " + surface.object().Path() + ": " + e.what(), &surface.object());
        return nullptr;
    }
}

void NavSystem::Build(NavSurface& surface) {
    const int index = IndexOf(surface);
    const bool first = index < 0;
    Entry* entry = first ? Create(surface) : &entries_[static_cast<std::size_t>(index)];
    if (!entry) return;
    NavGeometry geometry;
    // Runs on the first build too, although its result is not used then: the footprints recorded
    // here are what the next Build compares with.
    const std::vector<NavBounds> changed = entry->footprints.Update(surface.Collect(geometry));
    if (first) {
        BuildFirst(*entry->mesh, geometry);
        return;
    }
    entry->mesh->RebuildTiles(geometry, changed);
}

// The whole mesh, from the bake cache when one is set and holds it.
void NavSystem::BuildFirst(NavMesh& mesh, const NavGeometry& geometry) {
    if (!bakeCache_) {
        mesh.Build(geometry);
        return;
    }
    if (bakeCache_->Load(mesh, geometry)) return;
    // A mesh whose build failed is not stored, so a later load cannot bring it back.
    if (mesh.Build(geometry)) bakeCache_->Store(mesh, geometry);
}

void NavSystem::SetBakeCache(std::optional<NavBakeCache> cache) {
    bakeCache_ = std::move(cache);
    // Every mesh is told, also when the cache is taken away, so that none keeps a pointer to a
    // cache that is gone.
    for (Entry& entry : entries_) entry.mesh->SetTileCache(bakeCache_ ? &*bakeCache_ : nullptr);
}

const NavMesh* NavSystem::mesh(const NavSurface& surface) const {
    const Entry* entry = Find(surface);
    return entry ? entry->mesh.get() : nullptr;
}

const NavQuery* NavSystem::query(const NavSurface& surface) const {
    const Entry* entry = Find(surface);
    return entry ? entry->query.get() : nullptr;
}

NavCrowd* NavSystem::crowd(const NavSurface& surface) const {
    const Entry* entry = Find(surface);
    return entry ? entry->crowd.get() : nullptr;
}

NavSurface* NavSystem::firstSurface() const {
    return entries_.empty() ? nullptr : entries_.front().surface;
}

void NavSystem::AddAgent(NavAgent& agent) {
    // An agent listed twice would be followed twice in one step.
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavSystem::RemoveAgent(NavAgent& agent) {
    std::erase(agents_, &agent);
}

}  // namespace engine
