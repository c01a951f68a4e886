#include "platform/shell/PictureCache.h"

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/primitives/QrCode.h"
#include "platform/web/WebClient.h"

namespace platform::shell {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
}

void PictureCache::Load(const std::string& url, const std::string& cacheFile,
                        std::function<void(const Picture&, const std::string&)> done) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    if (fs::exists(cacheFile, ignored)) {
        Picture picture;
        picture.texture =
            engine_.GetRenderer().LoadTexture(cacheFile, &picture.width, &picture.height);
        if (picture.texture != 0) {
            done(picture, "");
            return;
        }
        fs::remove(cacheFile, ignored);  // a damaged cache file is fetched again
    }
    HttpRequestOptions options;
    options.maxResponseBytes = kMaxPictureBytes;
    web_.Get(
        url,
        [this, cacheFile, done](const HttpResponse& response) {
            if (!response.Ok()) {
                done({}, response.transferred ? "status " + std::to_string(response.status)
                                              : response.error);
                return;
            }
            const auto& body = response.body;
            if (body.size() < sizeof kPngSignature ||
                !std::equal(std::begin(kPngSignature), std::end(kPngSignature), body.begin())) {
                done({}, "not a PNG picture");
                return;
            }
            // Decoded from a side file first, so that only a picture that decodes is cached.
            std::error_code error;
            fs::create_directories(fs::path(cacheFile).parent_path(), error);
            const std::string part = cacheFile + ".part";
            {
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
            fs::rename(part, cacheFile, error);
            done(picture, "");
        },
        options);
}

Picture PictureCache::QrPicture(const std::string& text, int block) {
    const auto code = EncodeQrCode(text, QrErrorCorrection::Low);
    if (!code || block <= 0) return {};
    Image8 image;
    image.width = image.height = code->size * block;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            if (!code->IsDark(x / block, y / block)) continue;
            uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
            pixel[0] = pixel[1] = pixel[2] = 0;
        }
    }
    Picture picture;
    picture.texture = engine_.GetRenderer().CreateTexture(image);
    picture.width = image.width;
    picture.height = image.height;
    return picture;
}

}  // namespace platform::shell
