/*
 * Moves, ages and emits particles without knowing about nodes or drawing. Play resets the cycle
 * and emits its burst; each Step then moves the living, removes the expired and emits what the
 * rate owes. All randomness comes from one generator state, so the order and number of draws in
 * Emit decide how an effect looks. Size and colour are not stored but worked out from age on
 * request.
 */
#include "platform/ui/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

ParticleSimulation::ParticleSimulation(const ParticleSettings& settings) {
    SetSettings(settings);
}

void ParticleSimulation::SetSettings(const ParticleSettings& settings) {
    settings_ = settings;
    // A xorshift state of zero would stay zero forever, so seed 0 behaves as seed 1.
    state_ = settings.seed != 0 ? settings.seed : 1;
}

void ParticleSimulation::Play() {
    emitting_ = true;
    cycleTime_ = 0;
    emitDebt_ = 0;
    Emit(settings_.burstCount);
}

void ParticleSimulation::Stop() {
    emitting_ = false;
}

void ParticleSimulation::Clear() {
    particles_.clear();
}

float ParticleSimulation::Random01() {
    // xorshift32: small, fast and the same on every machine.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The upper 24 bits fit a float exactly, which keeps the result below 1.
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulation::Emit(int count) {
    const float degrees = std::numbers::pi_v<float> / 180.0f;
    // Births beyond the cap are dropped, not owed: with 190 alive, a cap of 200 and a count of 24,
    // 10 are born.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < settings_.maxParticles;
         ++i) {
        Particle particle;
        float angle = (settings_.directionDegrees +
                       RandomRange(-settings_.spreadDegrees / 2, settings_.spreadDegrees / 2)) *
                      degrees;
        float speed = RandomRange(settings_.speedMin, settings_.speedMax);
        particle.velocity = {std::sin(angle) * speed, -std::cos(angle) * speed};
        if (settings_.emitRadius > 0) {
            float where = RandomRange(0, 2 * std::numbers::pi_v<float>);
            // The square root spreads births evenly over the disc's area: a draw of 0.25 gives
            // half the radius, which encloses a quarter of the area.
            float distance = settings_.emitRadius * std::sqrt(Random01());
            particle.position = {std::cos(where) * distance, std::sin(where) * distance};
        }
        particle.lifetime = RandomRange(settings_.lifetimeMin, settings_.lifetimeMax);
        particles_.push_back(particle);
    }
}

void ParticleSimulation::Step(float seconds) {
    if (seconds <= 0) return;
    for (Particle& particle : particles_) {
        particle.age += seconds;
        particle.velocity.x += settings_.gravity.x * seconds;
        particle.velocity.y += settings_.gravity.y * seconds;
        particle.position.x += particle.velocity.x * seconds;
        particle.position.y += particle.velocity.y * seconds;
    }
    // Removal comes before emission, so expired particles free their places under the cap and
    // newborns start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting_) return;
    float emitTime = seconds;
    cycleTime_ += seconds;
    if (cycleTime_ >= settings_.duration) {
        if (settings_.looping && settings_.duration > 0) {
            // The next cycle starts with its burst; the rate runs on without a gap.
            cycleTime_ = std::fmod(cycleTime_, settings_.duration);
            Emit(settings_.burstCount);
        } else {
            // Emits just for the part of the step inside the cycle: with duration 1, a step of
            // 0.25 from 0.9 counts as 0.1.
            emitTime = std::max(0.0f, seconds - (cycleTime_ - settings_.duration));
            emitting_ = false;
        }
    }
    emitDebt_ += settings_.ratePerSecond * emitTime;
    // The fraction is carried over: at 20 per second and steps of 0.016, each adds 0.32, so the
    // fourth reaches 1.28, emits one and keeps 0.28.
    int whole = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(whole);
    Emit(whole);
}

float ParticleSimulation::SizeOf(const Particle& particle) const {
    return Lerp(settings_.startSize, settings_.endSize,
                std::clamp(particle.LifeFraction(), 0.f, 1.f));
}

Color ParticleSimulation::ColorOf(const Particle& particle) const {
    float t = std::clamp(particle.LifeFraction(), 0.0f, 1.0f);
    const Color& a = settings_.startColor;
    const Color& b = settings_.endColor;
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace platform
