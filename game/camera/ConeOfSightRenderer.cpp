#include "game/camera/ConeOfSightRenderer.h"

#include <glm/mat4x4.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"

namespace {

constexpr int kDepthBits = 32;

}  // namespace

const int ConeOfSightRenderer::sViewDepthTexturedID = engine::Material::PropertyToID("_ViewDepthTexture");
const int ConeOfSightRenderer::sViewSpaceMatrixID = engine::Material::PropertyToID("_ViewSpaceMatrix");
const int ConeOfSightRenderer::sViewAngleID = engine::Material::PropertyToID("_ViewAngle");

ConeOfSightRenderer::ConeOfSightRenderer() = default;
ConeOfSightRenderer::~ConeOfSightRenderer() = default;

void ConeOfSightRenderer::Fields(engine::FieldVisitor& v) {
    v.Field("ViewCamera", ViewCamera, engine::field::Required());
    v.Field("ViewDistance", ViewDistance, engine::field::AtLeast(0).Units("world units"));
    v.Field("ViewAngle", ViewAngle, engine::field::AtLeast(0).Below(180).Units("degrees"));
}

// Without its eye or its mesh renderer the cone is left as it is and nothing is rendered.
void ConeOfSightRenderer::OnFirstFrame() {
    if (!ViewCamera || !HasMeshRenderer()) return;
    mMaterial = &object().GetComponent<engine::MeshRenderer>()->OwnMaterial();
    depthTexture_ =
        std::make_unique<engine::RenderTexture>(ViewCamera->pixelWidth(), ViewCamera->pixelHeight(), kDepthBits, true);
    SetUpViewCamera();
    const glm::vec3 scale = transform().localScale();
    transform().SetLocalScale({ViewDistance * 2.0f, scale.y, ViewDistance * 2.0f});
    mMaterial->SetRenderTexture(sViewDepthTexturedID, depthTexture_.get());
    mMaterial->SetFloat(sViewAngleID, ViewAngle);
}

// Whether the object carries the mesh renderer that draws the cone; reported when it does not.
bool ConeOfSightRenderer::HasMeshRenderer() const {
    if (object().GetComponent<engine::MeshRenderer>()) return true;
    engine::Log::Error("ConeOfSightRenderer: the object has no MeshRenderer to draw the cone", &object());
    return false;
}

void ConeOfSightRenderer::SetUpViewCamera() {
    ViewCamera->SetDepthOnly(true);
    ViewCamera->SetFarClip(ViewDistance);
    ViewCamera->SetTargetTexture(depthTexture_.get());
    ViewCamera->SetFieldOfView(ViewAngle);
}

// After the frame's moves, so that the matrix matches the pose the eye is drawn from.
void ConeOfSightRenderer::OnAfterFrame() {
    if (!mMaterial) return;
    ViewCamera->Render();
    mMaterial->SetMatrix(sViewSpaceMatrixID, ViewCamera->projectionMatrix() * ViewCamera->worldToCameraMatrix());
}
