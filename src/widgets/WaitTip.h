// The waiting indicator: a translucent blocker over every screen with a spinning ring, shown
// while the game waits for a service (a login, a purchase, a reply of the platform centre).
// It swallows every tap under it. Shows and hides nest: each Show needs its own Hide, and the
// indicator goes away with the last one, so two waits that overlap do not cut each other
// short. A Hide with nothing shown does nothing.
//
//   widgets::WaitTip::Show();  ...  widgets::WaitTip::Hide();
#pragma once

#include "foundation/modules/Singleton.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Tween.h"

namespace platform {
class CanvasGroup;
class Node;
}  // namespace platform

namespace widgets {

class WaitTip : public foundation::Singleton<WaitTip> {
  public:
    static constexpr const char* kTemplate = "UI/WaitTip";
    static constexpr double kFadeInSeconds = 0.2;
    static constexpr double kTurnSeconds = 1.0;  // one full turn of the ring

    static void Show();
    static void Hide();
    // Whether the indicator is up, and how many Shows still wait for their Hide.
    static bool IsShown();
    static int Depth();
    static WaitTip* Ins();

    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void Open();
    void Close();

    platform::Ref<platform::CanvasGroup> group_;
    platform::Ref<platform::Node> ring_;
    platform::TweenPtr spin_;
    platform::TweenPtr fade_;
    int depth_ = 0;
};

}  // namespace widgets
