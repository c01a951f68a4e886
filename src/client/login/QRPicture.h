// A text drawn as a QR code picture for an Image: error correction level L, the text as UTF-8,
// every module a 20 x 20 pixel block, dark modules black on white. The picture is made again
// only when the text changes, so a screen may set the same address every time it opens.
#pragma once

#include <memory>
#include <string>

namespace platform {
class Image;
class Renderer;
struct Sprite;
}  // namespace platform

namespace client {

class QRPicture {
  public:
    static constexpr int kModulePixels = 20;

    // Puts the QR code of `text` on `image` (sized to the picture's pixel size when
    // `nativeSize`). False, with a log line, when the text cannot be encoded; the image then
    // shows nothing.
    bool Show(platform::Image& image, const std::string& text, bool nativeSize = false);

    const std::string& Text() const { return text_; }
    // Pixels per side of the current picture; 0 without one.
    int Side() const;

    // The picture of a text on its own, or null when the text cannot be encoded.
    static std::shared_ptr<const platform::Sprite> Make(platform::Renderer& renderer,
                                                        const std::string& text);

  private:
    std::string text_;
    std::shared_ptr<const platform::Sprite> sprite_;
};

}  // namespace client
