#include "widgets/WaitTip.h"

#include <exception>
#include <string>

#include "foundation/core/Log.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace widgets {

namespace {

// Made in the tip layer the first time it is asked for; null (logged) when the scene has no
// tip layer or the template is missing.
WaitTip* MakeIndicator() {
    foundation::ModTip* layer = foundation::ModTip::Ins();
    if (layer == nullptr) {
        foundation::Log("wait indicator: no tip layer in the scene");
        return nullptr;
    }
    platform::Node* made = nullptr;
    try {
        made = layer->Spawn(WaitTip::kTemplate);
    } catch (const std::exception& failure) {
        foundation::Log(std::string("wait indicator: ") + failure.what());
        return nullptr;
    }
    auto* tip = made->GetComponent<WaitTip>();
    if (tip == nullptr) {
        foundation::Log(std::string(WaitTip::kTemplate) + " has no WaitTip");
        layer->Despawn(made, true);
        return nullptr;
    }
    // Spawning made it active; it shows only once asked to.
    made->SetActive(false);
    return tip;
}
}  // namespace

WaitTip* WaitTip::Ins() {
    WaitTip* tip = Singleton<WaitTip>::Ins();
    if (tip == nullptr || tip->IsDestroyPending() || tip->GetNode()->IsDestroyPending()) {
        return nullptr;
    }
    return tip;
}

void WaitTip::Show() {
    WaitTip* tip = Ins();
    if (tip == nullptr) tip = MakeIndicator();
    if (tip == nullptr) return;
    if (++tip->depth_ == 1) tip->Open();
}

void WaitTip::Hide() {
    // A Hide for an indicator that is gone (its scene ended) or was never shown has nothing to
    // balance.
    WaitTip* tip = Ins();
    if (tip == nullptr || tip->depth_ == 0) return;
    if (--tip->depth_ == 0) tip->Close();
}

bool WaitTip::IsShown() {
    WaitTip* tip = Ins();
    return tip != nullptr && tip->depth_ > 0;
}

int WaitTip::Depth() {
    WaitTip* tip = Ins();
    return tip == nullptr ? 0 : tip->depth_;
}

void WaitTip::OnDestroy() {
    Singleton<WaitTip>::OnDestroy();
    if (spin_) spin_->Kill();
    if (fade_) fade_->Kill();
}

void WaitTip::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("group", group_);
    f.NodeField("ring", ring_);
}

void WaitTip::Open() {
    platform::Node* node = GetNode();
    node->SetActive(true);
    // Both run on real time: the wait often spans a full-screen advert that stops game time.
    if (group_) {
        group_->SetAlpha(0);
        if (fade_) fade_->Kill();
        fade_ = platform::DOFade(group_.Get(), 1, kFadeInSeconds)->SetRealTime(true);
    }
    if (ring_) {
        if (spin_) spin_->Kill();
        ring_->SetRotation(0);
        spin_ = platform::DORotate(ring_.Get(), 360, kTurnSeconds)
                    ->SetEase(platform::Ease::Linear)
                    ->SetLoops(-1, platform::LoopType::Restart)
                    ->SetRealTime(true);
    }
    MarkDirty();
}

void WaitTip::Close() {
    if (spin_) spin_->Kill();
    if (fade_) fade_->Kill();
    spin_ = nullptr;
    fade_ = nullptr;
    GetNode()->SetActive(false);
    MarkDirty();
}

}  // namespace widgets
