/*
 * Turns a picture URL or a text into a renderer texture. A URL is served from its cache file if
 * that passes the head check and decodes; otherwise the file is removed and the picture
 * downloaded. Downloaded bytes pass the same check, go to a side file, are decoded from there and
 * take the cache name only after that. QR codes are drawn in memory and touch neither disk nor
 * network.
 */
#include "platform/shell/PictureCache.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/engine/Engine.h"
#include "platform/primitives/QrCode.h"
#include "platform/render/QrImage.h"
#include "platform/web/WebClient.h"

namespace platform::shell {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Signature, then the header chunk: length, "IHDR", width and height (big-endian).
constexpr size_t kPngHeadBytes = 24;

// Each byte is widened before shifting, since a high byte shifted by 24 would not fit a signed
// int. The bytes 00 00 02 80 give 640.
uint32_t BigEndian32(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
           uint32_t{bytes[3]};
}

// The refusal for a cache file, read before it is decoded.
std::string CheckPngFile(const std::string& file) {
    // A missing or short file needs no case of its own: gcount reports fewer than 24 bytes and
    // CheckPngHead refuses them.
    uint8_t head[kPngHeadBytes] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(reinterpret_cast<char*>(head), sizeof head);
    return PictureCache::CheckPngHead(head, static_cast<size_t>(in.gcount()));
}
}  // namespace

std::string PictureCache::CheckPngHead(const uint8_t* head, size_t size) {
    // The size test must come first, as the comparisons and the reads up to offset 23 rely on it.
    // Offsets 0 to 7 are the signature, 8 to 11 the chunk length, 12 to 15 its type, then width
    // and height.
    if (size < kPngHeadBytes ||
        !std::equal(std::begin(kPngSignature), std::end(kPngSignature), head) ||
        !std::equal(head + 12, head + 16, "IHDR")) {
        return "not a PNG picture";
    }
    const uint32_t width = BigEndian32(head + 16);
    const uint32_t height = BigEndian32(head + 20);
    if (width == 0 || height == 0) return "not a PNG picture";
    // A 4096 x 4096 picture is exactly at both limits and passes; 5000 x 10 is refused for its
    // side alone.
    if (width > kMaxPictureSide || height > kMaxPictureSide ||
        int64_t{width} * height > kMaxPicturePixels) {
        return "picture of " + std::to_string(width) + " x " + std::to_string(height) +
               " pixels is too large";
    }
    return "";
}

void PictureCache::Load(const std::string& url, const std::string& cacheFile,
                        std::function<void(const Picture&, const std::string&)> done) {
    namespace fs = std::filesystem;
    // The error_code overloads keep file system failures from throwing. If exists fails, the
    // picture counts as not cached and is downloaded.
    std::error_code ignored;
    if (fs::exists(cacheFile, ignored)) {
        Picture picture;
        if (CheckPngFile(cacheFile).empty()) {
            picture.texture =
                engine_.GetRenderer().LoadTexture(cacheFile, &picture.width, &picture.height);
        }
        if (picture.texture != 0) {
            // On a cache hit the callback runs before Load returns, so a caller must be ready for
            // it by then.
            done(picture, "");
            return;
        }
        fs::remove(cacheFile, ignored);  // a damaged cache file is fetched again
    }
    HttpRequestOptions options;
    options.maxResponseBytes = kMaxPictureBytes;
    // The callback keeps this and copies of cacheFile and done, so the cache object must outlive
    // the request.
    web_.Get(
        url,
        [this, cacheFile, done](const HttpResponse& response) {
            if (!response.Ok()) {
                done({}, response.transferred ? "status " + std::to_string(response.status)
                                              : response.error);
                return;
            }
            const auto& body = response.body;
            if (const std::string refused = CheckPngHead(body.data(), body.size());
                !refused.empty()) {
                done({}, refused);
                return;
            }
            // Decoded from a side file first, so that only a picture that decodes is cached.
            std::error_code error;
            // The error is not looked at here: if the folder is missing, opening the side file
            // fails and is reported below.
            fs::create_directories(fs::path(cacheFile).parent_path(), error);
            const std::string part = cacheFile + ".part";
            {
                // The scope closes the stream, so all bytes are written out before LoadTexture
                // opens the file.
                std::ofstream out(part, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(body.data()),
                          static_cast<std::streamsize>(body.size()));
                if (!out) {
                    done({}, "cannot write the picture cache");
                    return;
                }
            }
            Picture picture;
            picture.texture =
                engine_.GetRenderer().LoadTexture(part, &picture.width, &picture.height);
            if (picture.texture == 0) {
                fs::remove(part, error);
                done({}, "the picture does not decode");
                return;
            }
            // The texture is already loaded, so if the rename fails the picture is still delivered
            // and only the cache file is lacking.
            fs::rename(part, cacheFile, error);
            done(picture, "");
        },
        options);
}

Picture PictureCache::QrPicture(const std::string& text, int block) {
    const auto code = EncodeQrCode(text, QrErrorCorrection::Low);
    // A text that cannot be encoded, or a block of 0 or less, gives a picture with texture 0.
    if (!code || block <= 0) return {};
    const Image8 image = DrawQrCode(*code, block);
    Picture picture;
    // Nothing is remembered here: each call creates another texture, even for the same text.
    picture.texture = engine_.GetRenderer().CreateTexture(image);
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

}  // namespace platform::shell
