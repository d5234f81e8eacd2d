/*
 * Takes its own material on the first frame, then advances that material's texture offset in fixed
 * time steps.
 */
#include "game/util/Wateranimator.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

void Wateranimator::Fields(engine::FieldVisitor& v) {
    v.Field("speedX", speedX, engine::field::Units("UV/s"));
    v.Field("speedY", speedY, engine::field::Units("UV/s"));
}

void Wateranimator::OnFirstFrame() {
    auto* renderer = object().GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->material()) {
        // Logged once; material stays null, and OnPhysicsStep then returns at once.
        engine::Log::Error("Wateranimator: the object has no MeshRenderer with a material", &object());
        return;
    }
    material = &renderer->OwnMaterial();
    // Scrolling continues from the offset the material already has.
    const glm::vec2 offset = material->GetTextureOffset(engine::Material::kMainTex);
    curX = offset.x;
    curY = offset.y;
}

void Wateranimator::OnPhysicsStep() {
    if (!material) return;
    const float dt = scene().time().fixedDeltaTime;
    // At the default 0.1 per second, a 0.02 s step adds 0.002, and one full texture width takes 10
    // seconds.
    curX += dt * speedX;
    curY += dt * speedY;
    material->SetTextureOffset(engine::Material::kMainTex, {curX, curY});
}
