/*
 * Finds the object that holds the arena's platforms and gathers the transforms of its tagged
 * descendants into a list that others can read through the singleton.
 */
#include "game/core/Ingame_platform_creator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/core/Tags.h"

void Ingame_platform_creator::OnWake() {
    ClaimOrDeactivate(*this);
}

void Ingame_platform_creator::Fields(engine::FieldVisitor& v) {
    v.Field("allPlatformsName", allPlatformsName);
    v.Field("allPlats", allPlats);
    v.Field("platformsList", platformsList);
    v.Field("platformMaterials", platformMaterials);
}

void Ingame_platform_creator::OnFirstFrame() {
    // An object set through the fields wins; the name is only the fallback.
    if (!allPlats) allPlats = scene().FindByName(allPlatformsName);
    if (!allPlats) {
        engine::Log::Warning("There's no ALL PLATS object to be able sort platforms", &object());
        return;
    }
    // Drops entries that came in through the fields, which would otherwise appear twice.
    platformsList.clear();
    allPlats->VisitSubtree(false, [this](const engine::SceneObject& o) {
        // Either tag is enough to be listed.
        if (o.CompareTag(Tags::FloorContainer) || o.CompareTag(Tags::Platform_final))
            platformsList.push_back(&const_cast<engine::SceneObject&>(o).transform());
        return true;
    });
}
