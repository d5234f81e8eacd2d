/*
 * Supplies the settings, floor and optional wall for the arena; the wall and the bounds handed to
 * a partial rebuild come from the same function, so they cannot drift apart.
 */
#include "tests/engine/nav/NavTestArena.h"

namespace engine::test {

NavMeshSettings NavTestArena::Settings() {
    NavMeshSettings settings;
    settings.agentRadius = 0.5f;
    settings.cellSize = 0.25f;
    settings.tileSize = 20;
    settings.bounds = {{-12.0f, -1.0f, -12.0f}, {12.0f, 4.0f, 12.0f}};
    return settings;
}

NavGeometry NavTestArena::Geometry(bool withWall) {
    NavGeometry geometry;
    geometry.AddBox(NavBounds{{-10.0f, -0.5f, -10.0f}, {10.0f, 0.0f, 10.0f}});
    // NotWalkable keeps the wall's flat top from becoming floor.
    if (withWall) geometry.AddBox(WallBounds(), NavArea::NotWalkable);
    return geometry;
}

NavBounds NavTestArena::WallBounds() {
    return {{-10.0f, 0.0f, -0.25f}, {5.0f, 2.0f, 0.25f}};
}

}  // namespace engine::test
