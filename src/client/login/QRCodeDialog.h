// "UI/QRCodeDialog": a text (an address) shown as a QR code for a phone to scan, over the
// translucent "UI/AlphaBg". Used where the device has no browser of its own (TV mode). Closes
// with its close button or the back key.
//
//   QRCodeDialog::Show(TRPassLogin::UserCenterURL());
#pragma once

#include <string>

#include "client/login/QRPicture.h"
#include "foundation/ui/UIBehaviour.h"
#include "foundation/ui/UIStack.h"
#include "platform/engine/Ref.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

namespace client {

class QRCodeDialog : public foundation::TypedUIBehaviour<QRCodeDialog> {
  public:
    static constexpr const char* kScreen = "UI/QRCodeDialog";
    static constexpr const char* kBackground = "UI/AlphaBg";

    // Opens the dialog as an overlay; none (and a log line) without a menu stack.
    static foundation::UIGroupPtr Show(const std::string& URL);

    void OnUIShowArgs(const std::string& URL);
    void DoClose();

    platform::Image* Picture() const { return img.Get(); }
    const std::string& URL() const { return code_.Text(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void DeclareFields(platform::FieldVisitor& f) override;

  private:
    platform::Ref<platform::Image> img;
    platform::Ref<platform::Button> btnClose;
    QRPicture code_;
};

}  // namespace client
