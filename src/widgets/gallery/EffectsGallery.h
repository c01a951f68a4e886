// The behaviour of the effects gallery "UI/EffectsGallery": the template shows one of every
// animated widget at work; this wires the controls a reviewer tries them with:
//
// - the game clock switch in the header sets the time scale to 0, so widgets on game time
//   stand still while those on real time go on;
// - "Show again" replays the appearance effects as if the screen had just been opened: the
//   circular reveal, the pop-in, the TweenOnUIShow card and the screen's fade out of the black
//   layer (the screen stack does this for screens it opens; the gallery is opened on its own,
//   so it does it once when it starts too);
// - "Open page" shows a page whose close button slides it aside (CloseDisable);
// - the double-click button reports what it heard, the faded card and the stretched picture
//   answer a tap, "Next music" asks the sound manager for another piece;
// - drifting elements in `wrapInside` come back in on the other side of their parent.
//
//   build/bin/nonogram --screen UI/EffectsGallery
#pragma once

#include <vector>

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
class TweenOnUIShow;
class UIFadeIn;

class EffectsGallery : public platform::Component {
  public:
    static constexpr float kFadedAlpha = 0.35f;

    // Replays the appearance effects (the "Show again" button).
    void ShowAgain();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void Report(const char* what);

    platform::Ref<platform::Toggle> pauseToggle_;
    platform::Ref<platform::Button> showAgain_;
    platform::Ref<AutoRing> ring_;
    platform::Ref<platform::Node> popIn_;
    platform::Ref<TweenOnUIShow> tweenCard_;
    platform::Ref<platform::Node> closingPanel_;
    platform::Ref<platform::Button> pageOpener_;
    platform::Ref<platform::Button> alphaButton_;
    platform::Ref<AutoAlpha> alphaCard_;
    platform::Ref<platform::Button> potButton_;
    platform::Ref<RawImagePot> pot_;
    platform::Ref<DoubleClickButton> doubleClick_;
    platform::Ref<platform::Text> doubleCaption_;
    platform::Ref<platform::Button> musicButton_;
    platform::Ref<platform::Button> backButton_;
    std::vector<platform::Ref<platform::Node>> wrapInside_;
    platform::Vec2 panelHome_;
    platform::Vec2 potSize_;
    platform::Vec2 potAnchorMin_, potAnchorMax_, potPosition_;
    bool faded_ = false;
    float timeScaleBefore_ = 1;
};

}  // namespace widgets
