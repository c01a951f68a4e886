// The state of a simple particle emitter, apart from any node: particles are born at a rate or in
// bursts at the emitter's origin, fly with a speed in a cone, fall with gravity, and change size
// and colour over their life. Deterministic for a given seed, so effects can be tested and
// screenshots compared.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

struct ParticleSettings {
    float duration = 1.0f;  // seconds of emission per cycle
    bool looping = false;
    float ratePerSecond = 20;
    int burstCount = 0;  // particles born at once when a cycle starts
    int maxParticles = 200;
    float lifetimeMin = 0.6f, lifetimeMax = 1.0f;  // seconds
    float speedMin = 200, speedMax = 400;          // canvas units per second
    float directionDegrees = 0;                    // centre of the cone, clockwise from up
    float spreadDegrees = 360;                     // full width of the cone
    Vec2 gravity{0, 600};                          // units per second squared, y down
    float startSize = 24, endSize = 4;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 0};
    float emitRadius = 0;  // particles start anywhere inside this circle around the origin
    uint32_t seed = 1;
};

struct Particle {
    Vec2 position;  // relative to the emitter's origin, canvas units
    Vec2 velocity;
    float age = 0, lifetime = 1;

    float LifeFraction() const { return lifetime > 0 ? age / lifetime : 1; }
};

class ParticleSimulation {
  public:
    explicit ParticleSimulation(const ParticleSettings& settings = {});

    void SetSettings(const ParticleSettings& settings);
    const ParticleSettings& Settings() const { return settings_; }

    // Starts a new emission cycle (again from the start when already playing).
    void Play();
    // Stops emitting; particles in flight live out their lives.
    void Stop();
    // Removes every particle, keeping the playing state.
    void Clear();
    void Step(float seconds);

    bool IsEmitting() const { return emitting_; }
    // Emitting, or particles still in flight.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    const std::vector<Particle>& Particles() const { return particles_; }

    float SizeOf(const Particle& particle) const;
    Color ColorOf(const Particle& particle) const;

  private:
    float Random01();
    float RandomRange(float low, float high) { return low + (high - low) * Random01(); }
    void Emit(int count);

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    uint32_t state_ = 1;
    bool emitting_ = false;
    float cycleTime_ = 0;
    float emitDebt_ = 0;  // fractional particles owed by the rate
};

}  // namespace platform
