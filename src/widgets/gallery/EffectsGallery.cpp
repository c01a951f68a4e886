/*
 * Connects the gallery's controls to the widgets on show. Awake records the initial time scale,
 * panel position and picture layout and adds the listeners, which use those records later to put
 * things back. Every reference comes from the template and is checked before use, so a template
 * may leave some out. Start and ShowAgain call the show handlers directly in place of the screen
 * stack, and LateUpdate keeps drifting nodes inside their parents.
 */
#include "widgets/gallery/EffectsGallery.h"

#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "widgets/audio/AudioManager.h"
#include "widgets/buttons/DoubleClickButton.h"
#include "widgets/effects/AutoRing.h"
#include "widgets/effects/ElementTools.h"
#include "widgets/effects/ScreenEffects.h"

namespace widgets {

namespace {

// `value` brought into [low, low + span) by whole spans.
float Wrapped(float value, float low, float span) {
    // Written as a negation so that NaN is caught along with zero and negative spans, for which
    // there is no range to wrap into.
    if (!(span > 0)) return value;
    // fmod keeps the sign of its first argument, hence the added span and second fmod. For value
    // -130, low -100, span 200: -30 becomes 170, and the result is 70.
    return low + std::fmod(std::fmod(value - low, span) + span, span);
}

}  // namespace

void EffectsGallery::Awake() {
    // Recorded so that ending the pause brings back the scale that was in force, which need not be
    // 1.
    timeScaleBefore_ = GetEngine().GetTime().timeScale;
    if (platform::Toggle* pause = pauseToggle_.Get()) {
        pause->onValueChanged.AddListener([this](bool paused) {
            GetEngine().GetTime().timeScale = paused ? 0.0f : timeScaleBefore_;
        });
    }
    if (platform::Button* again = showAgain_.Get()) {
        again->onClick.AddListener([this] { ShowAgain(); });
    }
    if (platform::Node* panel = closingPanel_.Get()) panelHome_ = panel->AnchoredPosition();
    if (platform::Button* opener = pageOpener_.Get()) {
        // The opener shows the page by itself (UIButtonActivate); a page that slid away comes
        // back from where it was first.
        opener->onClick.AddListener([this] {
            if (platform::Node* panel = closingPanel_.Get()) {
                // A slide still under way would carry on moving the panel after its position is
                // put back, so it is stopped first.
                GetEngine().Tweens().Kill(panel);
                panel->SetAnchoredPosition(panelHome_);
            }
        });
    }
    if (platform::Button* alpha = alphaButton_.Get()) {
        alpha->onClick.AddListener([this] {
            // faded_ starts false, so the first tap sets kFadedAlpha and the second sets 1.
            faded_ = !faded_;
            if (AutoAlpha* card = alphaCard_.Get()) card->SetAlpha(faded_ ? kFadedAlpha : 1.0f);
        });
    }
    if (RawImagePot* pot = pot_.Get()) {
        platform::Node* node = pot->GetNode();
        // The template's stretched layout. Anchors, size and position are recorded together
        // because they jointly decide the rectangle.
        potAnchorMin_ = node->AnchorMin();
        potAnchorMax_ = node->AnchorMax();
        potSize_ = node->SizeDelta();
        potPosition_ = node->AnchoredPosition();
    }
    if (platform::Button* size = potButton_.Get()) {
        // Every other tap stretches the picture again, so the reset can be seen more than once.
        size->onClick.AddListener([this] {
            RawImagePot* pot = pot_.Get();
            if (pot == nullptr) return;
            platform::Node* node = pot->GetNode();
            // No flag is kept: the current size tells which state the picture is in, so a tap at
            // OriginSize stretches it and a tap at another size resets it.
            if (node->SizeDelta() == pot->OriginSize) {
                node->SetAnchors(potAnchorMin_, potAnchorMax_);
                node->SetSizeDelta(potSize_);
                node->SetAnchoredPosition(potPosition_);
            } else {
                pot->SetOriginSize();
            }
        });
    }
    if (DoubleClickButton* button = doubleClick_.Get()) {
        button->onClick.AddListener([this] { Report("Click"); });
        button->OnDoubleClick.AddListener([this] { Report("Double click"); });
        button->OnLongPress.AddListener([this] { Report("Long press..."); });
        button->OnLongPressOver.AddListener([this] {
            // If LongPressed() is false when this event comes, the caption keeps its last report.
            if (doubleClick_ && doubleClick_->LongPressed()) Report("Long press, released");
        });
    }
    if (platform::Button* music = musicButton_.Get()) {
        music->onClick.AddListener([] {
            // Looked up at each tap, so a sound manager created after Awake is found too.
            if (AudioManager* audio = AudioManager::Ins()) audio->PlayRandomMusic();
        });
    }
    if (platform::Button* back = backButton_.Get()) {
        back->onClick.AddListener([this] { GetEngine().RequestQuit(); });
    }
}

void EffectsGallery::Start() {
    // Opened on its own, not by the screen stack: what the stack would do on showing it.
    for (UIFadeIn* fade : GetNode()->GetComponents<UIFadeIn>()) fade->OnUIShow({});
    // Music that has already started is left playing.
    if (AudioManager* audio = AudioManager::Ins(); audio != nullptr && !audio->MusicStarted()) {
        audio->PlayRandomMusic();
    }
}

void EffectsGallery::ShowAgain() {
    if (AutoRing* ring = ring_.Get()) ring->Play();
    if (platform::Node* pop = popIn_.Get()) {
        // Switching the node off and on makes its components go through OnDisable and OnEnable,
        // which is where an effect such as X_Effect restarts.
        pop->SetActive(false);
        pop->SetActive(true);
    }
    if (TweenOnUIShow* card = tweenCard_.Get()) card->OnUIShow({});
    // A UIFadeIn with `onlyOnResume` set stays still here, since its OnUIShow then skips the fade.
    for (UIFadeIn* fade : GetNode()->GetComponents<UIFadeIn>()) fade->OnUIShow({});
}

void EffectsGallery::LateUpdate() {
    for (const platform::Ref<platform::Node>& held : wrapInside_) {
        platform::Node* node = held.Get();
        if (node == nullptr || node->Parent() == nullptr) continue;
        const platform::Rect lane = node->Parent()->LocalRect();
        const platform::Vec2 at = node->LocalPosition();
        // Each axis wraps on its own, judged by the node's position and not its edges. In a lane
        // starting at x -100 and 200 wide, a node at 105 goes to -95, keeping the 5 units it
        // overshot.
        const platform::Vec2 wrapped{Wrapped(at.x, lane.x, lane.w), Wrapped(at.y, lane.y, lane.h)};
        if (!(wrapped == at)) node->SetLocalPosition(wrapped);
    }
}

void EffectsGallery::OnDestroy() {
    // The pause switch must not outlive the gallery.
    if (pauseToggle_ && pauseToggle_->IsOn()) GetEngine().GetTime().timeScale = timeScaleBefore_;
}

void EffectsGallery::Report(const char* what) {
    if (platform::Text* caption = doubleCaption_.Get())
        caption->SetText(std::string("Heard: ") + what);
}

void EffectsGallery::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("pauseToggle", pauseToggle_);
    f.ComponentField("showAgain", showAgain_);
    f.ComponentField("ring", ring_);
    f.NodeField("popIn", popIn_);
    f.ComponentField("tweenCard", tweenCard_);
    f.NodeField("closingPanel", closingPanel_);
    f.ComponentField("pageOpener", pageOpener_);
    f.ComponentField("alphaButton", alphaButton_);
    f.ComponentField("alphaCard", alphaCard_);
    f.ComponentField("potButton", potButton_);
    f.ComponentField("pot", pot_);
    f.ComponentField("doubleClick", doubleClick_);
    f.ComponentField("doubleCaption", doubleCaption_);
    f.ComponentField("musicButton", musicButton_);
    f.ComponentField("backButton", backButton_);
    f.NodeListField("wrapInside", wrapInside_);
}

}  // namespace widgets
