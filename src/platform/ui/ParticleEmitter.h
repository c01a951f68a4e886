// A simple particle effect on a node: Play starts a cycle of emission at the node's pivot,
// Stop ends emission (particles in flight finish), Clear removes them. Runs on scaled time by
// default, or on real time so an effect keeps playing while the game is paused. Particles are
// tinted copies of one sprite (the atlas's soft disc unless set), drawn as one mesh. An
// emitter is decorative motion (Component::SetDecorative) unless its template says
// "decorative": false (a burst that answers the player and must look smooth).
//
//   auto* burst = node->AddComponent<ParticleEmitter>();
//   burst->Settings().burstCount = 24;
//   burst->Play();
#pragma once

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/ImageGeometry.h"
#include "platform/ui/ParticleSimulation.h"

namespace platform {

struct Sprite;

class ParticleEmitter : public Component {
  public:
    ParticleEmitter() { SetDecorative(true); }

    // Settings take effect at the next Play.
    ParticleSettings& Settings() { return settings_; }
    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return simulation_.IsEmitting(); }
    bool IsAlive() const { return simulation_.IsAlive(); }
    int ParticleCount() const { return static_cast<int>(simulation_.Particles().size()); }

    bool UseUnscaledTime() const { return unscaledTime_; }
    void SetUseUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }
    // The picture of one particle; a region without texture draws plain squares.
    void SetSprite(const SpriteRegion& sprite) {
        sprite_ = sprite;
        spriteResolved_ = true;
    }

    // Advances by `seconds` now, whatever the clock (tests, pre-warming an effect).
    void Simulate(float seconds);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDraw(DrawContext& ctx) override;
    void DeclareFields(FieldVisitor& f) override;

  private:
    ParticleSettings settings_;
    ParticleSimulation simulation_;
    SpriteRegion sprite_;
    std::shared_ptr<const Sprite> spriteAsset_;
    std::string spritePath_;
    bool spriteResolved_ = false;
    bool playOnAwake_ = false;
    bool unscaledTime_ = false;
};

}  // namespace platform
