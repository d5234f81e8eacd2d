#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

// A cone of sight cut off at obstacles: `ViewCamera`, the cone's eye, renders depth into a texture of its own
// every frame, and the cone's material (drawn by the "viewCone" shader) reads that depth, the eye's view
// matrix and the opening angle. The cone's object is scaled to reach `ViewDistance` all round.
class ConeOfSightRenderer : public engine::Component {
  public:
    // Shader property ids, looked up once for the class.
    static const int sViewDepthTexturedID;
    static const int sViewSpaceMatrixID;
    static const int sViewAngleID;

    engine::Camera* ViewCamera = nullptr;
    float ViewDistance = 0.0f;
    float ViewAngle = 0.0f;

    ConeOfSightRenderer();
    ~ConeOfSightRenderer() override;

    void Fields(engine::FieldVisitor& v) override;

    // The cone's own material copy (null until the first frame, or without a mesh renderer).
    engine::Material* material() const { return mMaterial; }
    // The depth texture the eye renders into (null until the first frame).
    engine::RenderTexture* depthTexture() const { return depthTexture_.get(); }

  protected:
    void OnFirstFrame() override;
    void OnAfterFrame() override;

  private:
    bool HasMeshRenderer() const;
    void SetUpViewCamera();

    engine::Material* mMaterial = nullptr;
    std::unique_ptr<engine::RenderTexture> depthTexture_;
};
