/*
 * Drives a ParticleSimulation from the node's life cycle and draws the result. Update picks the
 * clock and hands the time to Simulate, which steps the simulation and marks the node dirty;
 * OnDraw then turns the living particles into quads of one mesh. The emitter keeps its own
 * settings and copies them into the simulation in Play, so edits made during a cycle wait until
 * then. The sprite is looked up at the first draw that has particles.
 */
#include "platform/ui/ParticleEmitter.h"

#include <algorithm>

#include "platform/engine/Assets.h"
#include "platform/engine/DrawContext.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/Image.h"

namespace platform {

namespace {
constexpr const char* kDefaultSprite = "Atlas/Icons#disc";
constexpr int kMostParticles = 5000;
}  // namespace

void ParticleEmitter::Play() {
    // Must precede simulation_.Play, which emits the burst with these settings. It also reseeds
    // the random sequence, and particles still in flight take on the new gravity, sizes and
    // colours.
    simulation_.SetSettings(settings_);
    simulation_.Play();
    MarkDirty();
}

void ParticleEmitter::Stop() {
    simulation_.Stop();
}

void ParticleEmitter::Clear() {
    simulation_.Clear();
    MarkDirty();
}

void ParticleEmitter::Simulate(float seconds) {
    // Life is tested before the step, so the step that removes the last particle still marks the
    // node dirty and the picture is cleared.
    if (!simulation_.IsAlive() || seconds <= 0) return;
    simulation_.Step(seconds);
    MarkDirty();
}

void ParticleEmitter::Start() {
    if (playOnAwake_) Play();
}

void ParticleEmitter::Update() {
    if (!simulation_.IsAlive()) return;
    const Time& time = GetEngine().GetTime();
    Simulate(unscaledTime_ ? time.unscaledDeltaTime : time.deltaTime);
    // Particles move every frame; keep the desktop loop from idling while they live, unless
    // their clock stands still (a paused game), when nothing would change anyway.
    if (unscaledTime_ || time.timeScale > 0) GetEngine().KeepAwake(0.1);
}

void ParticleEmitter::OnDisable() {
    // Emission is not stopped here: a cycle that was running goes on when Update is called again.
    simulation_.Clear();
}

void ParticleEmitter::OnDraw(DrawContext& ctx) {
    const auto& particles = simulation_.Particles();
    if (particles.empty()) return;
    if (!spriteResolved_) {
        // Set before the load so that a failed load is not tried again on every draw; sprite_ then
        // keeps its earlier region.
        spriteResolved_ = true;
        std::string path = spritePath_.empty() ? kDefaultSprite : spritePath_;
        spriteAsset_ = GetEngine().GetAssets().LoadSprite(path);
        if (spriteAsset_) sprite_ = RegionOf(*spriteAsset_);
    }
    // One mesh for all particles: a thousand sparks cost one draw command.
    MeshCommand mesh;
    mesh.texture = sprite_.texture;
    mesh.vertices.reserve(particles.size() * 4);
    mesh.indices.reserve(particles.size() * 6);
    const Rect uv = RegionUv(sprite_);
    // Particles fly from the pivot, which is the local origin.
    for (const Particle& particle : particles) {
        float size = simulation_.SizeOf(particle);
        Color color = ctx.Fade(simulation_.ColorOf(particle));
        if (size <= 0 || color.a <= 0) continue;
        // A particle's position is its centre: at (10, 0) with size 24 the quad starts at (-2,
        // -12).
        AppendQuad(mesh, ctx.transform,
                   {particle.position.x - size / 2, particle.position.y - size / 2, size, size}, uv,
                   color);
    }
    if (!mesh.indices.empty()) ctx.list.commands.push_back(std::move(mesh));
}

void ParticleEmitter::DeclareFields(FieldVisitor& f) {
    f.Field("playOnAwake", playOnAwake_);
    f.Field("useUnscaledTime", unscaledTime_);
    bool decorative = IsDecorative();
    f.Field("decorative", decorative);
    SetDecorative(decorative);
    f.Field("sprite", spritePath_);
    f.Field("duration", settings_.duration);
    f.Field("looping", settings_.looping);
    f.Field("ratePerSecond", settings_.ratePerSecond);
    f.Field("burstCount", settings_.burstCount);
    f.Field("maxParticles", settings_.maxParticles);
    f.Field("lifetimeMin", settings_.lifetimeMin);
    f.Field("lifetimeMax", settings_.lifetimeMax);
    f.Field("speedMin", settings_.speedMin);
    f.Field("speedMax", settings_.speedMax);
    f.Field("direction", settings_.directionDegrees);
    f.Field("spread", settings_.spreadDegrees);
    f.Field("gravity", settings_.gravity);
    f.Field("startSize", settings_.startSize);
    f.Field("endSize", settings_.endSize);
    f.Field("startColor", settings_.startColor);
    f.Field("endColor", settings_.endColor);
    f.Field("emitRadius", settings_.emitRadius);
    // The seed passes through the visitor as an int and keeps its bits: 4294967295 appears as -1
    // and converts back unchanged.
    int seed = static_cast<int>(settings_.seed);
    f.Field("seed", seed);
    settings_.seed = static_cast<uint32_t>(seed);
    // A template asking for millions of particles gets a bounded effect, not an exhausted heap.
    settings_.maxParticles = std::clamp(settings_.maxParticles, 0, kMostParticles);
    settings_.burstCount = std::clamp(settings_.burstCount, 0, kMostParticles);
    settings_.ratePerSecond = std::clamp(settings_.ratePerSecond, 0.0f, 10.0f * kMostParticles);
    // The path may have changed, so the next draw with particles looks it up again; a successful
    // load replaces a region given to SetSprite.
    spriteResolved_ = false;
}

}  // namespace platform
