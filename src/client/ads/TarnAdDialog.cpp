/*
 * Shows the held advert in an overlay, fills in its pictures when they arrive and claims its
 * reward through the advert service. Show checks that a record is held and passes the listener on;
 * OnUIShowArgs copies the record and starts the picture load, and GetReward sends the claim. Both
 * answers can come late, so they carry the opening_ number of their time, which changes on every
 * show and close. A per-engine count of open dialogs backs IsOpen.
 */
#include "client/ads/TarnAdDialog.h"

#include <any>

#include "client/ClientContext.h"
#include "client/ClientTexts.h"
#include "client/ads/TarnAds.h"
#include "client/services/AdsModule.h"
#include "foundation/modules/EngineState.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/UiTweens.h"

namespace client {

namespace {

// Null when there is no live client, so callers test the result before using it.
AdsModule* Ads() {
    ClientContext* client = ClientContext::Live();
    return client != nullptr ? client->GetAds() : nullptr;
}

// The design's static count of open dialogs, kept per engine.
struct OpenDialogs {
    int count = 0;
};

TarnAds* Service() {
    AdsModule* ads = Ads();
    return ads != nullptr ? ads->Tarn.get() : nullptr;
}

platform::SpriteRegion WholePicture(const platform::shell::Picture& picture) {
    platform::SpriteRegion region;
    region.texture = picture.texture;
    region.source = {0, 0, static_cast<float>(picture.width), static_cast<float>(picture.height)};
    region.textureWidth = static_cast<float>(picture.width);
    region.textureHeight = static_cast<float>(picture.height);
    return region;
}

// Puts a picture into an image, leaving it alone when it already shows that picture.
void PutPicture(platform::Image& image, const platform::shell::Picture& picture) {
    // Texture 0 means no picture: the sprite is cleared and the node is hidden at the end, so an
    // old picture can't stay on screen.
    if (picture.texture == 0) {
        if (image.HasSprite()) image.ClearSprite();
    } else if (image.Region().texture != picture.texture) {
        image.SetSprite(WholePicture(picture));
    }
    image.GetNode()->SetActive(picture.texture != 0);
}

// Holds a Ref rather than a raw pointer because the node may be destroyed during the wait; the
// test after it then skips the call.
platform::Routine ShowLater(platform::Ref<platform::Node> node, double seconds) {
    co_await platform::Wait(seconds);
    if (node) node->SetActive(true);
}

}  // namespace

bool TarnAdDialog::Show(RewardListener onReward) {
    TarnAds* service = Service();
    if (service == nullptr || !service->AdInfo) {
        platform::Log("TarnAdDialog: no advert record is held; the dialog stays closed");
        return false;
    }
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        platform::Log("TarnAdDialog: there is no menu module in the scene");
        return false;
    }
    menu->Overlay({kBlocker, kScreen}, {std::any(std::move(onReward))});
    return true;
}

void TarnAdDialog::Awake() {
    if (installBtn_) installBtn_->onClick.AddListener(this, &TarnAdDialog::GetReward);
    if (viewBtn_) viewBtn_->onClick.AddListener(this, &TarnAdDialog::GetReward);
    if (backBtn_) backBtn_->onClick.AddListener(this, &TarnAdDialog::OnCloseClick);
}

void TarnAdDialog::Update() {
    // The back key is ignored while the back button is still hidden, so it can't be used to skip
    // the delay.
    if (!open_ || !backBtn_ || !backBtn_->GetNode()->ActiveInHierarchy()) return;
    // CloseTop acts on whatever is on top of the menu, so without the IsOnTop test this key press
    // could close a screen lying over the dialog.
    if (GetEngine().GetInput().BackPressedThisFrame() && IsOnTop()) OnCloseClick();
}

void TarnAdDialog::OnDestroy() {
    if (installBtn_) installBtn_->onClick.RemoveListener(this, &TarnAdDialog::GetReward);
    if (viewBtn_) viewBtn_->onClick.RemoveListener(this, &TarnAdDialog::GetReward);
    if (backBtn_) backBtn_->onClick.RemoveListener(this, &TarnAdDialog::OnCloseClick);
}

// These names link the template to the references. The other methods test a reference before using
// it, so a field left unset drops that element without stopping the dialog.
void TarnAdDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("Content", content_);
    f.ComponentField("ADTexture", adImage_);
    f.ComponentField("QRCodeTexture", qrImage_);
    f.NodeField("Placeholder", placeholder_);
    f.NodeField("QRCodeSlot", qrSlot_);
    f.ComponentField("BackBtn", backBtn_);
    f.NodeField("InstallGroup", installGroup_);
    f.NodeField("ViewGroup", viewGroup_);
    f.ComponentField("InstallBtn", installBtn_);
    f.ComponentField("ViewBtn", viewBtn_);
}

void TarnAdDialog::OnUIShowArgs(RewardListener onReward) {
    onReward_ = std::move(onReward);
    // Counted just when the dialog was not already open, so being shown twice without a close
    // still adds one, matching the single decrement in CountClosed.
    if (!open_) ++foundation::EngineState<OpenDialogs>::Require("TarnAdDialog").count;
    open_ = true;
    claiming_ = false;
    // Picture and claim answers from an earlier opening hold a smaller number and are told apart
    // by it.
    const uint64_t opening = ++opening_;
    if (content_) {
        // The card scales up from 0.9 as it fades in.
        platform::Node* card = content_->GetNode();
        card->SetLocalScale({0.9f, 0.9f});
        content_->SetAlpha(0);
        platform::DOScale(card, 1.0f, platform::metrics::kMotionMedium)
            ->SetEase(platform::Ease::OutQuad);
        platform::DOFade(content_.Get(), 1, platform::metrics::kMotionMedium)
            ->SetEase(platform::Ease::OutQuad);
    }
    TarnAds* service = Service();
    // The dialog keeps the record it opened with: a fetch may replace the held one meanwhile.
    record_.reset();
    if (service != nullptr && service->AdInfo) record_ = *service->AdInfo;
    // Without a record, or with a type that is neither Install nor View, both groups stay hidden
    // and there is no claim button.
    if (installGroup_) installGroup_->SetActive(record_ && record_->ADType == TarnAdType::Install);
    if (viewGroup_) viewGroup_->SetActive(record_ && record_->ADType == TarnAdType::View);
    if (backBtn_) {
        // Hidden first, then brought back by ShowLater after kBackButtonDelay, 3 seconds.
        backBtn_->GetNode()->SetActive(false);
        StartRoutine(
            ShowLater(platform::Ref<platform::Node>(backBtn_->GetNode()), kBackButtonDelay));
    }
    // Shows what the record already has. Before the first load that is nothing, so the placeholder
    // appears; an empty TarnAdInfo gives the same result when there is no record.
    ShowPictures(record_ ? *record_ : TarnAdInfo{});
    if (!record_) {
        // Show() only opens with a record; one dropped since leaves the card without a claim.
        platform::Log("TarnAdDialog: opened without an advert record");
        return;
    }
    AdsModule* ads = Ads();
    if (ads == nullptr || ads->Pictures() == nullptr) return;
    // Loaded on the held record, so that a later opening finds the picture there.
    platform::Ref<TarnAdDialog> self(this);
    const int32_t id = record_->ID;
    // No null test is needed on service or AdInfo here: record_ was filled from them above. The
    // callback can run before this call returns, when the picture is already held.
    service->AdInfo->LoadADTextureAysnc(*ads->Pictures(), [self, opening, id] {
        if (!self || self->opening_ != opening || !self->open_ || !self->record_) return;
        TarnAds* held = Service();
        // The held record may have been replaced during the load. Its pictures are copied just
        // when the id still matches, so another advert's picture is not put on this card.
        if (held == nullptr || !held->AdInfo || held->AdInfo->ID != id) return;
        self->record_->ADTexture = held->AdInfo->ADTexture;
        self->record_->QRCodeTexture = held->AdInfo->QRCodeTexture;
        self->ShowPictures(*self->record_);
    });
}

// The placeholder and the advert picture are opposites: one is active exactly when the other is
// not. The QR slot follows the QR picture alone.
void TarnAdDialog::ShowPictures(const TarnAdInfo& info) {
    if (adImage_) PutPicture(*adImage_, info.ADTexture);
    if (placeholder_) placeholder_->SetActive(info.ADTexture.texture == 0);
    if (qrImage_) PutPicture(*qrImage_, info.QRCodeTexture);
    if (qrSlot_) qrSlot_->SetActive(info.QRCodeTexture.texture != 0);
}

void TarnAdDialog::GetReward() {
    TarnAds* service = Service();
    if (!record_ || service == nullptr) return;
    // A claimed advert gives a message and sends no request; the flag is kept on the dialog's own
    // copy of the record.
    if (record_->IsRewarded) {
        ClientTexts::Tip(kAlreadyRewarded);
        return;
    }
    // One claim at a time: a second press while the answer is on its way sends nothing.
    if (claiming_) return;
    claiming_ = true;
    platform::Ref<TarnAdDialog> self(this);
    const uint64_t opening = opening_;
    const int32_t id = record_->ID;
    // Copied because OnUIClose empties onReward_. The listener then still gets its answer if the
    // dialog closes first, or is closed by the answer itself.
    RewardListener onReward = onReward_;
    service->GetReward(id, [self, opening, id, onReward](bool answer) {
        // self is tested first, since the dialog may be destroyed by the time the answer comes.
        // The comparison then rules out a dialog that was closed and opened again.
        const bool stillShown = self && self->open_ && self->opening_ == opening;
        if (stillShown) {
            self->claiming_ = false;
            TarnAds* held = Service();
            if (held != nullptr && held->AdInfo && held->AdInfo->ID == id) {
                // The service has already updated the held record, so its flag is taken over. If
                // another advert is held by now, the answer alone decides.
                self->record_->IsRewarded = held->AdInfo->IsRewarded;
            } else if (answer) {
                self->record_->IsRewarded = true;
            }
            // Only this dialog is closed: an answer arriving under another screen leaves it.
            if (answer && self->IsOnTop()) self->CloseTop();
        }
        // Outside the stillShown block, so the listener hears the result even when the dialog is
        // gone.
        if (onReward) onReward(answer);
    });
}

bool TarnAdDialog::IsOnTop() const {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    return menu != nullptr && menu->IsInTopGroup(*GetNode());
}

void TarnAdDialog::OnCloseClick() {
    CloseTop();
}

// Back names no screen and works on the top of the menu, which is why the claim answer and the
// back key check IsOnTop first.
void TarnAdDialog::CloseTop() {
    if (foundation::ModMenu* menu = foundation::ModMenu::Ins()) menu->Back(true);
}

TarnAdDialog::~TarnAdDialog() {
    // Covers a dialog destroyed without OnUIClose. After a normal close open_ is false, so the
    // count is not lowered twice.
    if (open_) CountClosed();
}

bool TarnAdDialog::IsOpen() {
    const OpenDialogs* open = foundation::EngineState<OpenDialogs>::Find();
    // No stored count is read as no dialog open.
    return open != nullptr && open->count > 0;
}

void TarnAdDialog::CountClosed() {
    if (OpenDialogs* open = foundation::EngineState<OpenDialogs>::Find()) --open->count;
}

void TarnAdDialog::OnUIClose() {
    if (open_) CountClosed();
    open_ = false;
    // Makes answers still on their way stale at once, without waiting for the next opening.
    ++opening_;
    onReward_ = nullptr;
    // The pictures may be released once the dialog is closed; a reopening starts clean.
    record_.reset();
    ShowPictures(TarnAdInfo{});
    TypedUIBehaviour<TarnAdDialog>::OnUIClose();
    // Comes last: the count is already lowered and the pictures are off the images when the module
    // hears of the close.
    if (AdsModule* ads = Ads()) ads->CloseTarnAd();
}

}  // namespace client
