// The advert pictures' cache: a picture is read from its cache file when one exists, else
// downloaded (size-limited), checked to decode as a PNG picture and only then stored. Also
// draws a QR code into a picture.
//
// A small file can declare a huge picture (a few hundred kilobytes of deflated zeros unpack
// to gigabytes of pixels), so the declared size is checked before anything is decoded.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/render/Renderer.h"

namespace platform {
class Engine;
class WebClient;
}  // namespace platform

namespace platform::shell {

struct Picture {
    TextureId texture = 0;  // 0: none
    int width = 0;
    int height = 0;
};

class PictureCache {
  public:
    static constexpr size_t kMaxPictureBytes = 2u << 20;
    static constexpr int kMaxPictureSide = 4096;
    static constexpr int64_t kMaxPicturePixels = 4096 * 4096;

    // Empty when `head` (the first bytes of a file) starts a PNG picture of an acceptable
    // size; otherwise why it is refused.
    static std::string CheckPngHead(const uint8_t* head, size_t size);

    PictureCache(Engine& engine, WebClient& web) : engine_(engine), web_(web) {}

    // `cacheFile` is the caller's name (made from an id and a hash, never reply text). The
    // callback runs once: a picture, or none with the error text.
    void Load(const std::string& url, const std::string& cacheFile,
              std::function<void(const Picture&, const std::string& error)> done);

    // `text` as a QR code (level L, UTF-8, an ECI header for non-ASCII text), every module a
    // `block` x `block` square, dark black and light white; none when it cannot be encoded.
    Picture QrPicture(const std::string& text, int block = 20);

  private:
    Engine& engine_;
    WebClient& web_;
};

}  // namespace platform::shell
