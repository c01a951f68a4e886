// The full-screen black layer screens fade in from ("UI/Black", drawn above every screen and
// below the message banner). It never takes a tap: a fade must not swallow the player's first
// touch on the new screen. Fades run on real time, so a screen shown while the game's clock
// stands still (a full-screen advert) still comes out of the dark.
//
//   widgets::Black::Ins()->FadeIn(0.5f);                          // opaque, then clear
//   widgets::Black::Ins()->FadeOutIn(0.3f, [] { SwapScreens(); }, [] { Ready(); });
#pragma once

#include <functional>
#include <memory>

#include "foundation/modules/Singleton.h"
#include "platform/engine/Ref.h"

namespace platform {
class CanvasGroup;
class Sequence;
}  // namespace platform

namespace widgets {

class Black : public foundation::Singleton<Black> {
  public:
    static constexpr const char* kTemplate = "UI/Black";

    // Stops any running fade, shows the layer fully opaque and fades it out over `duration`;
    // then hides it and calls onFadeIn.
    void FadeIn(float duration, std::function<void()> onFadeIn = {});
    // Darkens to opaque over `duration`, calls onFadeOut, then FadeIn(duration, onFadeIn).
    void FadeOutIn(float duration, std::function<void()> onFadeOut = {},
                   std::function<void()> onFadeIn = {});
    bool IsFading() const;
    // The layer's opacity now (0 when hidden).
    float Opacity() const;

    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::CanvasGroup* Group();
    void StopFade();

    platform::Ref<platform::CanvasGroup> group_;
    std::shared_ptr<platform::Sequence> fade_;
};

}  // namespace widgets
