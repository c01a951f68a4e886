// The behaviour of the effects gallery "UI/EffectsGallery": the template shows one of every
// animated widget at work; this wires the few that answer a control so a reviewer can try
// them: the game clock's pause switch (scaled widgets stop, real-time ones go on), replaying
// the circular reveal, a fade through the black layer, fading a card by AutoAlpha, resetting a
// picture to its original size, the double-click button's report, bringing back the panel that
// slid away, and a new piece of music.
//
//   build/bin/nonogram --screen UI/EffectsGallery
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Text;
class Toggle;
}  // namespace platform

namespace widgets {

class AutoAlpha;
class AutoRing;
class DoubleClickButton;
class RawImagePot;

class EffectsGallery : public platform::Component {
  public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr float kFadedAlpha = 0.35f;

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void Report(const char* what);
    void BringBackPanel();

    platform::Ref<platform::Toggle> pauseToggle_;
    platform::Ref<platform::Button> ringButton_;
    platform::Ref<AutoRing> ring_;
    platform::Ref<platform::Button> fadeButton_;
    platform::Ref<platform::Button> alphaButton_;
    platform::Ref<AutoAlpha> alphaCard_;
    platform::Ref<platform::Button> potButton_;
    platform::Ref<RawImagePot> pot_;
    platform::Ref<DoubleClickButton> doubleClick_;
    platform::Ref<platform::Text> doubleCaption_;
    platform::Ref<platform::Button> panelReset_;
    platform::Ref<platform::Node> closingPanel_;
    platform::Ref<platform::Button> musicButton_;
    platform::Ref<platform::Button> backButton_;
    platform::Vec2 panelHome_;
    bool faded_ = false;
    float timeScaleBefore_ = 1;
};

}  // namespace widgets
