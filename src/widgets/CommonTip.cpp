/*
 * Shows messages on one reusable banner by restarting a fade sequence. Show looks for a live
 * instance, spawns one in the tip layer if there is none, and hands the text to OnShow, which
 * activates the node, fits the card and starts the fade. When the run ends, a callback switches
 * the node off but does not destroy it, so a later message can reuse it. The handle se lets a new
 * message or OnDestroy stop a run in progress.
 */
#include "widgets/CommonTip.h"

#include <algorithm>
#include <exception>

#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"

namespace widgets {

// The live banner goes with its scene (a restart makes a new one).
CommonTip* CommonTip::Ins() {
    CommonTip* tip = Singleton<CommonTip>::Ins();
    // An instance already marked for destruction counts as absent, so Show spawns a fresh banner
    // instead of writing to a dying one.
    if (tip == nullptr || tip->IsDestroyPending() || tip->GetNode()->IsDestroyPending()) {
        return nullptr;
    }
    return tip;
}

void CommonTip::Show(const std::string& text) {
    CommonTip* tip = Ins();
    if (tip == nullptr) {
        foundation::ModTip* layer = foundation::ModTip::Ins();
        if (layer == nullptr) {
            foundation::Log("tip (no tip layer in the scene): " + text);
            return;
        }
        platform::Node* made = nullptr;
        try {
            made = layer->Spawn(kTemplate);
        } catch (const std::exception& failure) {
            foundation::Log(std::string("tip (no banner: ") + failure.what() + "): " + text);
            return;
        }
        tip = made->GetComponent<CommonTip>();
        if (tip == nullptr) {
            foundation::Log(std::string(kTemplate) + " has no CommonTip; tip: " + text);
            // Without this, each further message would spawn and leave behind another unusable
            // node.
            layer->Despawn(made, true);
            return;
        }
    }
    tip->OnShow(text);
}

void CommonTip::Awake() {
    card_ = GetNode();
    minCardHeight_ = GetNode()->Size().y;
    // The padding is the card height the text box does not take: a card of 100 with a box of 60
    // gives 40. FitCardToText then makes the card 130 for text 90 high, and keeps 100 for text 30
    // high.
    if (Content) textPadding_ = std::max(0.0f, minCardHeight_ - Content->GetNode()->Size().y);
}

void CommonTip::OnDestroy() {
    Singleton<CommonTip>::OnDestroy();
    if (se) se->Kill();
    se = nullptr;
}

void CommonTip::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("CanvasGroup", CanvasGroup);
    f.ComponentField("Content", Content);
}

void CommonTip::FitCardToText() {
    if (!Content || !card_) return;
    const float textHeight = Content->PreferredSize().y;
    const float height = std::max(minCardHeight_, textHeight + textPadding_);
    platform::Vec2 size = card_->Size();
    if (size.y != height) card_->SetSize({size.x, height});
}

void CommonTip::OnShow(const std::string& text) {
    GetNode()->SetActive(true);
    if (Content) Content->SetText(text);
    // Has to follow SetText, because it measures the text Content holds now.
    FitCardToText();
    if (CanvasGroup) CanvasGroup->SetAlpha(0);
    if (se) se->Kill();  // stopped where it is; the new run starts from nothing again
    se = nullptr;
    if (!CanvasGroup) {
        foundation::Log(std::string(kTemplate) + ": no CanvasGroup to fade; the banner stays");
        return;
    }
    // Real time: a message shown while the game's clock stands still (a paused board, a
    // full-screen advert) still goes away.
    platform::Ref<CommonTip> self(this);
    auto sequence = GetEngine().Tweens().NewSequence();
    sequence->Append(platform::DOFade(CanvasGroup.Get(), 1, kFadeInSeconds))
        ->AppendInterval(kHoldSeconds)
        ->Append(platform::DOFade(CanvasGroup.Get(), 0, kFadeOutSeconds)
                     ->SetEase(platform::Ease::InQuad))
        ->AppendCallback([self] {
            // The reference is checked again because this runs about two seconds after OnShow (0.2
            // + 1.2 + 0.6), when the banner may be gone.
            if (CommonTip* tip = self.Get()) {
                tip->se = nullptr;
                tip->GetNode()->SetActive(false);
            }
        });
    sequence->SetTarget(this);
    sequence->SetRealTime(true);
    se = sequence;
    MarkDirty();
}

}  // namespace widgets
