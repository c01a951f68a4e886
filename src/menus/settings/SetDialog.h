// The settings dialog "UI/SetDialog" over the dimmer "UI/BlackBg", from the main menu and the
// play screen: sound-effect, music and timer switches, the language, play-mode and
// redeem-code panels sliding in over it, the tutorial, and feedback through the account
// screen's About page.
//
//   menus::SetDialog::Show();
//
// Each switch writes at once: the volumes to their players (which store them), the timer to
// the settings record, which the next play screen shown reads.
#pragma once

#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Node;
class Toggle;
}  // namespace platform

namespace menus {

class SetDialog : public foundation::UIBehaviour {
  public:
    static constexpr const char* kBackground = "UI/BlackBg";
    static constexpr const char* kScreen = "UI/SetDialog";
    // A volume this close to full reads as "on" (a stored 0.995 is a full volume rounded).
    static constexpr float kFullVolumeTolerance = 0.01f;

    // Opens over the current screen; logged and nothing without the screen module.
    static void Show();

    platform::Ref<platform::Toggle> sound;
    platform::Ref<platform::Toggle> timer;
    platform::Ref<platform::Node> faceBookBtn;
    platform::Ref<platform::Node> feedBack;
    platform::Ref<platform::Node> lan;
    platform::Ref<platform::Node> mod;
    platform::Ref<platform::Node> redeem;
    bool is_show_facebook = true;

    void OnUIShow(const foundation::UIArgs& args) override;

    void SoundEffectChoose(bool on);
    void MusicChoose(bool on);
    void TimerChoose(bool on);
    void LanButtonClick();
    void ModButtonClick();
    void OnRedeem();
    void OnTutorialBtnClick();
    void OnFeedBackClick();
    void OnFaceBookClick();

    void Awake() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    void OnCloseClick();
    // Wires (true) or unwires (false) the buttons and switches.
    void Listen(bool on);

    platform::Ref<platform::Toggle> music_;
    platform::Ref<platform::Button> closeBtn_;
    platform::Ref<platform::Button> lanBtn_;
    platform::Ref<platform::Button> modBtn_;
    platform::Ref<platform::Button> redeemBtn_;
    platform::Ref<platform::Button> tutorialBtn_;
    platform::Ref<platform::Button> feedBackBtn_;
    platform::Ref<platform::Button> faceBookButton_;
};

}  // namespace menus
