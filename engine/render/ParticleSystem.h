#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {

class Material;

// CPU particles in world space: a burst when playing starts, then `emissionRate` per second while playing, each
// particle flying out of a sphere of `shapeRadius` at `startSpeed`, pulled by gravity, fading and shrinking
// over `startLifetime`. With `playOnAwake` the system plays each time its object is shown, so pooled effects
// replay when shown again. Simulated headless too, so what it holds is the same in every run.
class ParticleSystem : public Component {
  public:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float age;
        float lifetime;
    };

    void Fields(FieldVisitor& v) override;

    void Play();
    // Stops emitting; particles already out live their lives.
    void Stop();
    // Releases `count` particles now, playing or not.
    void Emit(int count);
    void Clear() { particles_.clear(); }
    bool isPlaying() const { return playing_; }
    // Playing, or particles still alive.
    bool isAlive() const { return playing_ || !particles_.empty(); }

    const glm::vec4& startColor() const { return startColor_; }
    void SetStartColor(const glm::vec4& color) { startColor_ = color; }
    float startSize() const { return startSize_; }
    void SetStartSize(float size) { startSize_ = size; }
    float simulationSpeed() const { return simulationSpeed_; }
    void SetSimulationSpeed(float speed) { simulationSpeed_ = speed; }
    // Tints every particle; null draws the start colour alone.
    Material* material() const { return material_; }
    void SetMaterial(Material* material) { material_ = material; }

    const std::vector<Particle>& particles() const { return particles_; }
    // The current size and colour of a particle: shrinking and fading over its life.
    glm::vec4 ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;

    // Advances the particles by `seconds` of simulated time (before the simulation speed).
    void Simulate(float seconds);

  protected:
    void OnEnabled() override;
    void OnFrame() override;

  private:
    void Spawn();

    bool playOnAwake_ = true;
    bool loop_ = false;
    float duration_ = 1.0f;
    float startLifetime_ = 1.0f;
    float startSpeed_ = 3.0f;
    float startSize_ = 0.3f;
    glm::vec4 startColor_{1.0f, 0.8f, 0.3f, 1.0f};
    float gravityModifier_ = 0.0f;
    float emissionRate_ = 0.0f;
    int burstCount_ = 20;
    float shapeRadius_ = 0.2f;
    float simulationSpeed_ = 1.0f;
    int maxParticles_ = 200;
    Material* material_ = nullptr;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playTime_ = 0.0f;
    float emitDebt_ = 0.0f;
    Random random_;
    bool seeded_ = false;
};

}  // namespace engine
