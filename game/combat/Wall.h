#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

// A wall that takes a few whole hits (its own count or the wall manager's), shows the manager's damaged
// materials as it weakens and, when it falls, leaves a dust effect in its own colour, asks for the navigation
// mesh to be rebuilt and hides.
class Wall : public engine::Component {
  public:
    bool useCustomHP = false;
    int customHP = 3;
    bool destroyFX = true;

    void Fields(engine::FieldVisitor& v) override;

    // One hit: the material steps down while hits are left; the hit that takes the last one knocks it down.
    void Damage();
    // Knocks the wall down now; a wall already down stays as it is.
    void DestroyWall();

    int hp() const { return HP; }
    bool fallen() const { return fallen_; }

  protected:
    void OnFirstFrame() override;

  private:
    void Show(engine::Material* material);
    engine::Material* ShownMaterial() const;

    int HP = 3;
    engine::MeshRenderer* mesh = nullptr;
    std::vector<engine::MeshRenderer*> meshes;
    engine::Material* myMat = nullptr;
    bool fallen_ = false;
};
