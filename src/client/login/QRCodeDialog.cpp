/*
 * Opens an overlay that draws a given text as a QR code and closes it by button or back key. Show
 * passes the text to the menu, OnUIShowArgs has code_ draw it into the image, and both ways of
 * closing meet in DoClose.
 */
#include "client/login/QRCodeDialog.h"

#include "client/login/ScreenBackKey.h"
#include "foundation/ui/UIMod.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace client {

foundation::UIGroupPtr QRCodeDialog::Show(const std::string& URL) {
    foundation::ModMenu* menu = foundation::ModMenu::Ins();
    if (menu == nullptr) {
        platform::Log("QRCodeDialog.Show: there is no menu stack to open the dialog on");
        return nullptr;
    }
    return menu->Overlay({kBackground, kScreen}, {URL});
}

void QRCodeDialog::DeclareFields(platform::FieldVisitor& f) {
    f.ComponentField("img", img);
    f.ComponentField("btnClose", btnClose);
}

void QRCodeDialog::Awake() {
    if (btnClose) btnClose->onClick.AddListener(this, &QRCodeDialog::DoClose);
}

void QRCodeDialog::OnDestroy() {
    if (btnClose) btnClose->onClick.RemoveListener(this, &QRCodeDialog::DoClose);
}

void QRCodeDialog::OnUIShowArgs(const std::string& URL) {
    // Without an image code_ is not given the new text, so URL() does not change either.
    if (img) code_.Show(*img, URL);
}

void QRCodeDialog::Update() {
    if (TakeBackKey(*this)) DoClose();
}

void QRCodeDialog::DoClose() {
    // Back takes no dialog argument; it acts on the menu's stack.
    if (foundation::ModMenu* menu = foundation::ModMenu::Ins()) menu->Back(true);
}

}  // namespace client
