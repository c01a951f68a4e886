// The cross-promotion advert dialog "UI/TarnAdDialog", opened over the translucent blocker
// "UI/AlphaBGBlock": the advert's picture, the QR code of its address (on a TV or a desktop
// the player reaches the address with a phone), the claim button of the advert's kind and a
// back button that only appears after a few seconds, so the advert is seen before it can be
// dismissed.
//
//   client::TarnAdDialog::Show([](bool rewarded) { ... });  // only while a record is held
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "client/ads/TarnAds.h"
#include "foundation/ui/UIBehaviour.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class CanvasGroup;
class Image;
class Node;
}  // namespace platform

namespace client {

class TarnAdDialog : public foundation::TypedUIBehaviour<TarnAdDialog> {
  public:
    using RewardListener = std::function<void(bool rewarded)>;

    static constexpr const char* kBlocker = "UI/AlphaBGBlock";
    static constexpr const char* kScreen = "UI/TarnAdDialog";
    static constexpr const char* kAlreadyRewarded = "奖励已经领取过啦";
    static constexpr double kBackButtonDelay = 3;  // scaled seconds

    // Opens the dialog over the top page when the advert service holds a record; otherwise
    // logs why and opens nothing. Returns whether it opened.
    static bool Show(RewardListener onReward);
    // Whether a dialog is open on a screen stack of the live engine now.
    static bool IsOpen();

    void Awake() override;
    // The back key does what the back button does, once the button is there.
    void Update() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

    void OnUIShowArgs(RewardListener onReward);
    void OnUIClose() override;
    ~TarnAdDialog() override;

    // The claim button of either group.
    void GetReward();
    // The back button.
    void OnCloseClick();

  private:
    void ShowPictures(const TarnAdInfo& info);
    bool IsOnTop() const;
    void CloseTop();
    static void CountClosed();

    platform::Ref<platform::CanvasGroup> content_;  // the card, which comes in with a fade
    platform::Ref<platform::Image> adImage_;
    platform::Ref<platform::Image> qrImage_;
    platform::Ref<platform::Node> placeholder_;  // stands in for the picture until it comes
    platform::Ref<platform::Node> qrSlot_;
    platform::Ref<platform::Button> backBtn_;
    platform::Ref<platform::Node> installGroup_;
    platform::Ref<platform::Node> viewGroup_;
    platform::Ref<platform::Button> installBtn_;
    platform::Ref<platform::Button> viewBtn_;

    RewardListener onReward_;
    std::optional<TarnAdInfo> record_;
    bool open_ = false;
    bool claiming_ = false;
    // Answers that arrive after the dialog closed or reopened are told apart by this count.
    uint64_t opening_ = 0;
};

}  // namespace client
