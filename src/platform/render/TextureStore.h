// The renderer's textures by id: loaded from PNG files or made from pixels, kept
// premultiplied for filtering.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/render/RasterTarget.h"
#include "platform/render/Renderer.h"

namespace platform::raster {

class TextureStore {
  public:
    // 0 when the file cannot be decoded; a path that failed once is not read again in this
    // store's life (every sprite of a broken atlas asks for it), and is logged once.
    TextureId Load(const std::string& pngPath, int* width, int* height);
    TextureId Create(const Image8& pixels);
    // Replaces the texture's pixels; a different size resizes it.
    void Update(TextureId id, const Image8& pixels);
    // Replaces the block at (x, y) of the texture; parts outside are ignored.
    void UpdateRegion(TextureId id, int x, int y, const Image8& pixels);
    void Destroy(TextureId id);
    const Texture* Find(TextureId id) const;
    size_t Count() const { return textures_.size(); }

  private:
    std::unordered_map<TextureId, Texture> textures_;
    std::unordered_set<std::string> failedPaths_;
    TextureId next_ = 1;
};

// Straight RGBA bytes to premultiplied texels and back.
Texture TextureFromImage(const Image8& pixels);
Image8 ImageFromPixels(const uint32_t* argb, int width, int height);

}  // namespace platform::raster
