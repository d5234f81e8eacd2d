/*
 * Simulates particles on the CPU. OnEnabled seeds the generator once and may start playing; Play
 * releases the burst, and OnFrame passes the frame time to Simulate, which ages and moves the
 * particles, drops expired ones and emits new ones. Burst and steady emission both go through
 * Emit, which holds the count to maxParticles_. ColorOf and SizeOf work out the fade and shrink on
 * request without changing the particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

constexpr glm::vec3 kGravity{0.0f, -9.81f, 0.0f};

}  // namespace

void ParticleSystem::Fields(FieldVisitor& v) {
    v.Field("playOnAwake", playOnAwake_);
    v.Field("loop", loop_);
    v.Field("duration", duration_, field::AtLeast(0).Units("s"));
    v.Field("startLifetime", startLifetime_, field::AtLeast(0).Units("s"));
    v.Field("startSpeed", startSpeed_, field::Units("world units/s"));
    v.Field("startSize", startSize_, field::AtLeast(0).Units("world units"));
    v.Field("startColor", startColor_, field::Range(0, 1));
    v.Field("gravityModifier", gravityModifier_);
    v.Field("emissionRate", emissionRate_, field::AtLeast(0).Units("particles/s"));
    v.Field("burstCount", burstCount_, field::AtLeast(0));
    v.Field("shapeRadius", shapeRadius_, field::AtLeast(0).Units("world units"));
    v.Field("simulationSpeed", simulationSpeed_, field::AtLeast(0));
    v.Field("maxParticles", maxParticles_, field::Range(0, 10000));
    v.Field("material", material_);
}

void ParticleSystem::OnEnabled() {
    if (!seeded_) {
        // Its own generator, seeded from the object, so effects never shift the game's random sequence.
        random_.Seed(static_cast<std::uint64_t>(object().id()) * 0x9E3779B97F4A7C15ull + 1);
        seeded_ = true;
    }
    if (playOnAwake_) {
        Clear();
        Play();
    }
}

void ParticleSystem::Play() {
    playing_ = true;
    playTime_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount_);
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Emit(int count) {
    // A count beyond the free room is cut short and the rest is lost, not queued; zero or a
    // negative count releases nothing.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles_; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    // A uniform direction from two uniform draws (z in -1..1, angle around y).
    const float z = random_.Range(-1.0f, 1.0f);
    const float a = random_.Range(0.0f, 6.2831853f);
    // This radius makes dir a unit vector; the max keeps rounding from handing sqrt a negative
    // number.
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    const glm::vec3 dir{r * std::cos(a), z, r * std::sin(a)};
    const float speed = startSpeed_ * random_.Range(0.5f, 1.0f);
    const float life = startLifetime_ * random_.Range(0.7f, 1.0f);
    particles_.push_back({transform().position() + dir * shapeRadius_ * random_.Range(0.0f, 1.0f), dir * speed,
                          startColor_, startSize_ * random_.Range(0.7f, 1.0f), 0.0f, life});
}

void ParticleSystem::OnFrame() {
    Simulate(scene().time().deltaTime);
}

void ParticleSystem::Simulate(float seconds) {
    const float dt = seconds * simulationSpeed_;
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += kGravity * gravityModifier_ * dt;
        p.position += p.velocity * dt;
    }
    // Expired particles go before emission, so their places under maxParticles_ are free for new
    // ones in the same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    playTime_ += dt;
    // Fractions carry over between steps: at 30 per second and dt 0.05 the debt is 1.5, so one
    // particle leaves and 0.5 stays; the next step reaches 2.0 and releases two.
    emitDebt_ += emissionRate_ * dt;
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    Emit(due);
    if (playTime_ >= duration_) {
        // Subtracting instead of zeroing keeps the overshoot, so loops stay in step with time.
        if (loop_)
            playTime_ -= duration_;
        else
            playing_ = false;
    }
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    glm::vec4 c = p.color * (material_ ? material_->color() : glm::vec4(1.0f));
    c.a *= 1.0f - life * life;
    return c;
}

float ParticleSystem::SizeOf(const Particle& p) const {
    const float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
    // Size falls linearly to 40 percent: 0.3 becomes 0.21 at half life and 0.12 at the end.
    return p.size * (1.0f - 0.6f * life);
}

}  // namespace engine
