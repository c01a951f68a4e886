// Behaviours of a screen's root that answer the screen stack:
//
// - UIFadeIn: the screen comes out of the full-screen black layer (kFadeSeconds) when it is
//   shown, unless `onlyOnResume`, and whenever what covered it goes away; an overlay closing
//   above it does not fade it again.
// - TweenOnUIShow: each time the screen is shown, every TweenAnimation of the element starts
//   again from its beginning.
//
//   {"type": "UIFadeIn", "onlyOnResume": false}, {"type": "TweenOnUIShow"}
#pragma once

#include "foundation/ui/UIBehaviour.h"

namespace widgets {

class UIFadeIn : public foundation::UIBehaviour {
  public:
    static constexpr float kFadeSeconds = 0.5f;

    bool onlyOnResume = false;

    void OnUIShow(const foundation::UIArgs& args) override;
    void OnUIResume(bool fromCover) override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void Fade();
};

class TweenOnUIShow : public foundation::UIBehaviour {
  public:
    void OnUIShow(const foundation::UIArgs& args) override;
};

}  // namespace widgets
