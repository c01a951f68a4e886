#include "widgets/gallery/EffectsGallery.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "widgets/audio/AudioManager.h"
#include "widgets/buttons/DoubleClickButton.h"
#include "widgets/effects/AutoRing.h"
#include "widgets/effects/Black.h"
#include "widgets/effects/ElementTools.h"

namespace widgets {

void EffectsGallery::Awake() {
    platform::Time& time = GetEngine().GetTime();
    timeScaleBefore_ = time.timeScale;
    if (platform::Toggle* pause = pauseToggle_.Get()) {
        pause->onValueChanged.AddListener([this](bool paused) {
            GetEngine().GetTime().timeScale = paused ? 0.0f : timeScaleBefore_;
        });
    }
    if (platform::Button* replay = ringButton_.Get()) {
        replay->onClick.AddListener([this] {
            if (AutoRing* ring = ring_.Get()) ring->Play();
        });
    }
    if (platform::Button* fade = fadeButton_.Get()) {
        fade->onClick.AddListener([] {
            if (Black* black = Black::Ins()) black->FadeOutIn(kFadeSeconds);
        });
    }
    if (platform::Button* alpha = alphaButton_.Get()) {
        alpha->onClick.AddListener([this] {
            faded_ = !faded_;
            if (AutoAlpha* card = alphaCard_.Get()) card->SetAlpha(faded_ ? kFadedAlpha : 1.0f);
        });
    }
    if (platform::Button* size = potButton_.Get()) {
        size->onClick.AddListener([this] {
            if (RawImagePot* pot = pot_.Get()) pot->SetOriginSize();
        });
    }
    if (DoubleClickButton* button = doubleClick_.Get()) {
        button->onClick.AddListener([this] { Report("Click"); });
        button->OnDoubleClick.AddListener([this] { Report("Double click"); });
        button->OnLongPress.AddListener([this] { Report("Long press"); });
        button->OnLongPressOver.AddListener([this] {
            if (doubleClick_ && doubleClick_->LongPressed()) Report("Long press over");
        });
    }
    if (platform::Node* panel = closingPanel_.Get()) panelHome_ = panel->AnchoredPosition();
    if (platform::Button* reset = panelReset_.Get()) {
        reset->onClick.AddListener([this] { BringBackPanel(); });
    }
    if (platform::Button* music = musicButton_.Get()) {
        music->onClick.AddListener([] {
            if (AudioManager* audio = AudioManager::Ins()) audio->PlayRandomMusic();
        });
    }
    if (platform::Button* back = backButton_.Get()) {
        back->onClick.AddListener([this] { GetEngine().RequestQuit(); });
    }
}

void EffectsGallery::OnDestroy() {
    // The pause switch must not outlive the gallery.
    if (pauseToggle_ && pauseToggle_->IsOn()) GetEngine().GetTime().timeScale = timeScaleBefore_;
}

void EffectsGallery::Report(const char* what) {
    if (platform::Text* caption = doubleCaption_.Get()) caption->SetText(what);
}

void EffectsGallery::BringBackPanel() {
    platform::Node* panel = closingPanel_.Get();
    if (panel == nullptr) return;
    GetEngine().Tweens().Kill(panel);
    panel->SetAnchoredPosition(panelHome_);
    panel->SetActive(true);
}

void EffectsGallery::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("pauseToggle", pauseToggle_);
    f.ComponentField("ringButton", ringButton_);
    f.ComponentField("ring", ring_);
    f.ComponentField("fadeButton", fadeButton_);
    f.ComponentField("alphaButton", alphaButton_);
    f.ComponentField("alphaCard", alphaCard_);
    f.ComponentField("potButton", potButton_);
    f.ComponentField("pot", pot_);
    f.ComponentField("doubleClick", doubleClick_);
    f.ComponentField("doubleCaption", doubleCaption_);
    f.ComponentField("panelReset", panelReset_);
    f.NodeField("closingPanel", closingPanel_);
    f.ComponentField("musicButton", musicButton_);
    f.ComponentField("backButton", backButton_);
}

}  // namespace widgets
