/*
 * Gives each podium figure the material of the fighter whose place arrives over the event bus. The
 * handler is subscribed on the first frame, so until then a raised place changes nothing.
 */
#include "game/score/Piedestal.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/EventManager.h"
#include "game/score/FighterLooks.h"

void Piedestal::Fields(engine::FieldVisitor& v) {
    v.Field("winnerMeshes", winnerMeshes, engine::field::Required());
}

void Piedestal::OnFirstFrame() {
    if (EventManager* bus = EventManager::Instance())
        bus->OnGamersPlaceAtWin.Subscribe(this, &Piedestal::GamersPlace);
    else
        engine::Log::Error("Piedestal: the scene has no EventManager", &object());
}

// A figure without a material to take keeps its own look.
void Piedestal::GamersPlace(engine::SceneObject* gamer, int place) {
    // Places count from 0: with two meshes, place 2 returns here, as does an unset entry.
    if (place < 0 || static_cast<std::size_t>(place) >= winnerMeshes.size() ||
        !winnerMeshes[static_cast<std::size_t>(place)])
        return;
    if (engine::Material* material = FighterLooks::Material(gamer))
        winnerMeshes[static_cast<std::size_t>(place)]->SetMaterial(material);
}
