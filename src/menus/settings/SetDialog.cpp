/*
 * Runs the settings dialog: ModMenu lays it over the current screen, Awake wires its controls, and
 * OnUIShow fills them from the live state. Switch handlers write straight to the audio players or
 * the settings record, so closing has nothing left to save. The panel buttons merely activate a
 * node, whose slide is SlidePanel's work, and the other buttons hand over to the tutorial, the
 * account screen or the native module.
 */
#include "menus/settings/SetDialog.h"

#include <cmath>
#include <string>

#include "client/Client.h"
#include "client/login/TRPassUI.h"
#include "client/native/NativeModule.h"
#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "json/JObject.h"
#include "menus/mainmenu/Main_Board.h"
#include "menus/settings/SlidePanel.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "records/DataController.h"
#include "tutorial/TutorialBoard.h"
#include "widgets/audio/AudioManager.h"

namespace menus {

namespace {

// Looked up at each use rather than kept. Null stands both for no audio manager and for a manager
// without this player, so callers test one result.
widgets::AudioPlayer* SfxPlayer() {
    widgets::AudioManager* audio = widgets::AudioManager::Ins();
    return audio != nullptr ? audio->SfxPlayer.Get() : nullptr;
}

widgets::AudioPlayer* MusicPlayer() {
    widgets::AudioManager* audio = widgets::AudioManager::Ins();
    return audio != nullptr ? audio->MusicPlayer.Get() : nullptr;
}

// A volume of 0.98 is 0.02 short of full, beyond the tolerance, and reads as off; so does a
// missing player.
bool IsFullVolume(const widgets::AudioPlayer* player) {
    return player != nullptr && std::fabs(player->Vol() - 1.0f) <= SetDialog::kFullVolumeTolerance;
}

}  // namespace

void SetDialog::Show() {
    foundation::ModMenu* screens = foundation::ModMenu::Ins();
    if (screens == nullptr) {
        foundation::Log("SetDialog: there is no screen module in the scene");
        return;
    }
    screens->Overlay({kBackground, kScreen});
}

void SetDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("sound", sound);
    f.ComponentField("music", music_);
    f.ComponentField("timer", timer);
    f.NodeField("faceBookBtn", faceBookBtn);
    f.NodeField("feedBack", feedBack);
    f.NodeField("lan", lan);
    f.NodeField("mod", mod);
    f.NodeField("redeem", redeem);
    f.ComponentField("CloseBtn", closeBtn_);
    f.ComponentField("BtnLan", lanBtn_);
    f.ComponentField("BtnMod", modBtn_);
    f.ComponentField("BtnRedeem", redeemBtn_);
    f.ComponentField("BtnInt", tutorialBtn_);
    f.ComponentField("FeedBackBtn", feedBackBtn_);
    f.ComponentField("FaceBookButton", faceBookButton_);
}

void SetDialog::Awake() {
    Listen(true);
}

void SetDialog::OnDestroy() {
    Listen(false);
}

// One list serves both directions, so what Awake adds is what OnDestroy removes, and a new control
// needs a single line below. Controls the template leaves unset are skipped.
void SetDialog::Listen(bool on) {
    auto toggle = [on, this](platform::Ref<platform::Toggle>& t, void (SetDialog::*method)(bool)) {
        if (!t) return;
        if (on) {
            t->onValueChanged.AddListener(this, method);
        } else {
            t->onValueChanged.RemoveListener(this, method);
        }
    };
    auto button = [on, this](platform::Ref<platform::Button>& b, void (SetDialog::*method)()) {
        if (!b) return;
        if (on) {
            b->onClick.AddListener(this, method);
        } else {
            b->onClick.RemoveListener(this, method);
        }
    };
    toggle(sound, &SetDialog::SoundEffectChoose);
    toggle(music_, &SetDialog::MusicChoose);
    toggle(timer, &SetDialog::TimerChoose);
    button(closeBtn_, &SetDialog::OnCloseClick);
    button(lanBtn_, &SetDialog::LanButtonClick);
    button(modBtn_, &SetDialog::ModButtonClick);
    button(redeemBtn_, &SetDialog::OnRedeem);
    button(tutorialBtn_, &SetDialog::OnTutorialBtnClick);
    button(feedBackBtn_, &SetDialog::OnFeedBackClick);
    button(faceBookButton_, &SetDialog::OnFaceBookClick);
}

void SetDialog::OnUIShow(const foundation::UIArgs& args) {
    UIBehaviour::OnUIShow(args);
    // Restoring what is stored is no change of the player's: no switch handler runs.
    if (sound) sound->SetIsOnWithoutNotify(IsFullVolume(SfxPlayer()));
    if (music_) music_->SetIsOnWithoutNotify(IsFullVolume(MusicPlayer()));
    if (timer) timer->SetIsOnWithoutNotify(records::DataController::Ins()->SetData().timer);
    client::Client* c = client::Client::Ins();
    // Without a client both the Facebook button and the feedback entry are hidden, whatever the
    // field's initial value.
    is_show_facebook = c != nullptr && c->Config.is_show_facebook;
    if (faceBookBtn) faceBookBtn->SetActive(is_show_facebook);
    if (feedBack) feedBack->SetActive(c != nullptr && c->Config.SupportFeedback);
    // A dialog taken again from the pool opens with its panels put away.
    for (platform::Ref<platform::Node>* panel : {&lan, &mod, &redeem}) {
        // Hide also ends a slide still running and leaves the panel off to the side, where its
        // next slide in has to begin.
        if (*panel) SlidePanel::Hide(**panel);
    }
}

void SetDialog::SoundEffectChoose(bool on) {
    // The switch knows only full and silent: a volume of 0.5 shows as off, and switching on raises
    // it to 1 instead of bringing 0.5 back.
    if (widgets::AudioPlayer* player = SfxPlayer()) player->SetVol(on ? 1.0f : 0.0f);
}

void SetDialog::MusicChoose(bool on) {
    widgets::AudioPlayer* player = MusicPlayer();
    if (player == nullptr) return;
    player->SetVol(on ? 1.0f : 0.0f);
    if (!on) {
        // Silent either way; stopped, the streamed track and its file are let go.
        player->Stop();
    } else if (!player->IsPlaying()) {
        // Reached only when nothing plays, so a running track is not swapped for another. The
        // manager exists here, because MusicPlayer() found the player through it.
        widgets::AudioManager::Ins()->PlayRandomMusic();
    }
}

void SetDialog::TimerChoose(bool on) {
    records::DataController::Ins()->SetData().timer = on;
}

void SetDialog::LanButtonClick() {
    // Activation is all a panel needs: SlidePanel::OnEnable starts the slide.
    if (lan) lan->SetActive(true);
}

void SetDialog::ModButtonClick() {
    if (mod) mod->SetActive(true);
}

void SetDialog::OnRedeem() {
    if (redeem) redeem->SetActive(true);
}

void SetDialog::OnTutorialBtnClick() {
    tutorial::TutorialBoard::Show();
}

void SetDialog::OnFeedBackClick() {
    client::Client* c = client::Client::Ins();
    if (c == nullptr) {
        foundation::Log("SetDialog: no client, so no account screen for feedback");
        return;
    }
    client::TRPassUI::Show(c->Config.TarnAppID, nullptr, client::TRPassUIType::About, nullptr);
}

void SetDialog::OnFaceBookClick() {
    client::Client* c = client::Client::Ins();
    // A client can be there without its native module, so both are checked.
    if (c == nullptr || c->Native == nullptr) return;
    // The answer is only logged. The callback captures nothing of the dialog, so it does not
    // matter if the dialog has closed by then.
    c->Native->ConnectSNS("Facebook", [](const json::JObject& answer) {
        foundation::Log("Facebook: " + answer.ToString());
    });
}

void SetDialog::OnCloseClick() {
    // Closes through the screen stack, as MenuBackBtn does, instead of deactivating the node
    // behind the stack's back.
    if (foundation::ModMenu* screens = foundation::ModMenu::Ins()) screens->Back(true);
}

}  // namespace menus
