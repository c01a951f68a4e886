/*
 * Keeps textures in a map by id as premultiplied 0xAARRGGBB texels, and converts straight RGBA
 * bytes to that form and back. Load and Create take ids from one rising counter, so a destroyed
 * texture's id is not handed to the next one, and 0 stands for failure. Update and UpdateRegion
 * return silently when the id is unknown or the image fails ValidImage, leaving the texture as it
 * was.
 */
#include "platform/render/TextureStore.h"

#include "platform/render/PngFile.h"
#include "platform/render/RenderLog.h"

namespace platform::raster {
namespace {

// Scales each colour by alpha / 255: bytes 200, 100, 0 with alpha 128 become 0x80643200.
uint32_t PremultipliedTexel(const uint8_t* rgba) {
    uint32_t a = rgba[3];
    if (a == 0) {
        return 0;  // most of an atlas or a fresh glyph page
    }
    if (a == 255) {
        return 0xFF000000u | (static_cast<uint32_t>(rgba[0]) << 16) |
               (static_cast<uint32_t>(rgba[1]) << 8) | rgba[2];
    }
    return (a << 24) | (Div255(rgba[0] * a) << 16) | (Div255(rgba[1] * a) << 8) |
           Div255(rgba[2] * a);
}

// A buffer longer than needed passes. The product is taken in size_t, so a large width and height
// do not overflow int.
bool ValidImage(const Image8& pixels) {
    return pixels.width > 0 && pixels.height > 0 &&
           pixels.rgba.size() >= static_cast<size_t>(pixels.width) * pixels.height * 4;
}

}  // namespace

Texture TextureFromImage(const Image8& pixels) {
    Texture t;
    if (!ValidImage(pixels)) {
        return t;
    }
    t.width = pixels.width;
    t.height = pixels.height;
    t.texels.resize(static_cast<size_t>(t.width) * t.height);
    for (size_t i = 0; i < t.texels.size(); ++i) {
        t.texels[i] = PremultipliedTexel(&pixels.rgba[i * 4]);
    }
    return t;
}

Image8 ImageFromPixels(const uint32_t* argb, int width, int height) {
    Image8 image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
    for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
        uint32_t p = argb[i];
        uint32_t a = p >> 24;
        // Undoes the scaling, with some loss: 200 at alpha 128 is stored as 100 and comes back as
        // (25500 + 64) / 128 = 199. The cap covers a colour larger than its alpha; alpha 0 has no
        // colour left to recover.
        auto straight = [a](uint32_t c) {
            return static_cast<uint8_t>(a == 0 ? 0 : std::min(255u, (c * 255 + a / 2) / a));
        };
        image.rgba[i * 4 + 0] = straight((p >> 16) & 0xFF);
        image.rgba[i * 4 + 1] = straight((p >> 8) & 0xFF);
        image.rgba[i * 4 + 2] = straight(p & 0xFF);
        image.rgba[i * 4 + 3] = static_cast<uint8_t>(a);
    }
    return image;
}

TextureId TextureStore::Load(const std::string& pngPath, int* width, int* height) {
    if (width) {
        *width = 0;
    }
    if (height) {
        *height = 0;
    }
    if (failedPaths_.contains(pngPath)) {
        return 0;
    }
    // Decoded straight into the texture's own texels: a large atlas is never held twice.
    Texture texture;
    std::string error;
    if (!ReadPngPremultiplied(pngPath, texture.texels, texture.width, texture.height, error)) {
        LogRender("cannot load texture " + pngPath + ": " + error);
        failedPaths_.insert(pngPath);
        return 0;
    }
    if (width) {
        *width = texture.width;
    }
    if (height) {
        *height = texture.height;
    }
    TextureId id = next_++;
    textures_[id] = std::move(texture);
    return id;
}

TextureId TextureStore::Create(const Image8& pixels) {
    if (!ValidImage(pixels)) {
        LogRender("cannot create a texture from an empty or short image");
        return 0;
    }
    TextureId id = next_++;
    textures_[id] = TextureFromImage(pixels);
    return id;
}

void TextureStore::Update(TextureId id, const Image8& pixels) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !ValidImage(pixels)) {
        return;
    }
    it->second = TextureFromImage(pixels);  // a fresh texture: no stale shrunk copies
}

void TextureStore::UpdateRegion(TextureId id, int x, int y, const Image8& pixels) {
    auto it = textures_.find(id);
    if (it == textures_.end() || !ValidImage(pixels)) {
        return;
    }
    Texture& t = it->second;
    // Texture::Level keeps shrunk copies built from the old texels, so the texture must be told of
    // the change.
    t.TexelsChanged();
    for (int row = 0; row < pixels.height; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= t.height) {
            continue;
        }
        for (int col = 0; col < pixels.width; ++col) {
            // With x = -1, a block 3 wide loses its column 0, and columns 1 and 2 land on texels 0
            // and 1.
            int tx = x + col;
            if (tx >= 0 && tx < t.width) {
                t.texels[static_cast<size_t>(ty) * t.width + tx] = PremultipliedTexel(
                    &pixels.rgba[(static_cast<size_t>(row) * pixels.width + col) * 4]);
            }
        }
    }
}

void TextureStore::Destroy(TextureId id) {
    textures_.erase(id);
}

// The pointer survives other textures being added or removed, as unordered_map does not move its
// elements, but not Destroy of this id.
const Texture* TextureStore::Find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : &it->second;
}

}  // namespace platform::raster
