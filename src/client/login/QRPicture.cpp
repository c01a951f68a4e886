/*
 * Draws a text as a QR code sprite and puts it on an Image. Show is the entry: it calls Make when
 * the text differs from the last one or no sprite is held, and keeps the result. Side reads its
 * answer from that kept sprite.
 */
#include "client/login/QRPicture.h"

#include "platform/engine/Assets.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/primitives/QrCode.h"
#include "platform/render/QrImage.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"

namespace client {

std::shared_ptr<const platform::Sprite> QRPicture::Make(platform::Renderer& renderer,
                                                        const std::string& text) {
    const auto code = platform::EncodeQrCode(text, platform::QrErrorCorrection::Low);
    // Null means failure from either step, an encoding that did not work or a texture id of 0, and
    // Show tests for nothing else.
    if (!code) return nullptr;
    const platform::Image8 pixels = platform::DrawQrCode(*code, kModulePixels);
    const platform::TextureId id = renderer.CreateTexture(pixels);
    if (id == 0) return nullptr;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->name = "QRCode";
    sprite->texture = std::make_shared<const platform::TextureAsset>(
        &renderer, id, pixels.width, pixels.height, std::string("QRCode"));
    sprite->rect = {0, 0, static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
    return sprite;
}

bool QRPicture::Show(platform::Image& image, const std::string& text, bool nativeSize) {
    // A text that failed leaves sprite_ null, so showing the same text again tries once more and
    // logs once more.
    if (!sprite_ || text != text_) {
        sprite_ = Make(image.GetEngine().GetRenderer(), text);
        text_ = text;
        if (!sprite_) {
            platform::Log("QRPicture: the text cannot be drawn as a QR code (" +
                          std::to_string(text.size()) + " bytes)");
        }
    }
    if (!sprite_) {
        image.ClearSprite();
        return false;
    }
    // The image keeps the picture alive itself; setting the same one again changes nothing.
    if (image.Region().texture != sprite_->Texture()) image.SetSprite(sprite_);
    if (nativeSize) image.SetNativeSize();
    return true;
}

int QRPicture::Side() const {
    // The code is square, so the width serves for both sides.
    return sprite_ ? static_cast<int>(sprite_->rect.w) : 0;
}

}  // namespace client
