// Fonts at the pixel sizes text is shown at, and their glyphs rasterised once into texture
// pages of the renderer (white coverage, tinted when drawn). Each face is opened once and set
// to the size asked for: FreeType holds a face's tables per open font, some hundred
// kilobytes for each size of a CJK font.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"

typedef struct _TTF_Font TTF_Font;

namespace platform {

class Renderer;

// A font file's bytes, mapped read-only: only the parts FreeType touches take memory.
class FontFile {
  public:
    static std::shared_ptr<const FontFile> Open(const std::string& path);
    ~FontFile();
    FontFile(const FontFile&) = delete;
    FontFile& operator=(const FontFile&) = delete;
    const uint8_t* Bytes() const { return bytes_; }
    size_t Size() const { return size_; }

  private:
    FontFile() = default;
    const uint8_t* bytes_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;
    std::vector<uint8_t> copy_;  // where mapping is not possible
};

struct FontMetrics {
    int ascent = 0;    // baseline below the line top, pixels
    int lineSkip = 0;  // distance between baselines, pixels
};

struct GlyphInfo {
    int advance = 0;
    TextureId page = 0;  // 0: nothing to draw (spaces)
    int pageX = 0, pageY = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;  // bitmap's top-left from the pen position on the line top
};

class GlyphCache {
  public:
    GlyphCache(Renderer& renderer, std::string assetsRoot);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // A font face by asset path ("Fonts/NotoSansCJK-Regular"); bold looks for the "-Bold" file
    // first and otherwise emboldens the regular face. -1 when the font cannot be read (logged
    // once).
    int FaceIndex(const std::string& fontPath, bool bold);
    FontMetrics Metrics(int face, int pixelSize);
    // Whether the face has its own glyph for the character (otherwise it draws an empty box).
    bool Provides(int face, char32_t codePoint);
    // Metrics only: no rasterising (for measuring).
    int Advance(int face, int pixelSize, char32_t codePoint);
    const GlyphInfo& Glyph(int face, int pixelSize, char32_t codePoint);

    // Sizes in use and texture pages, to decide when to start afresh.
    size_t OpenSizes() const;
    size_t PageCount() const { return pages_.size(); }
    // Forgets every glyph and size (pages are destroyed); the font files stay loaded.
    void Clear();

  private:
    struct Face {
        std::string path;
        std::shared_ptr<const FontFile> data;
        bool syntheticBold = false;
        TTF_Font* font = nullptr;  // at fontSize; null until first asked for
        int fontSize = 0;
        std::set<int> sizes;  // asked for since the last Clear
    };
    struct Page {
        TextureId texture = 0;
        int size = 0;
        int shelfX = 0, shelfY = 0, shelfHeight = 0;
    };

    TTF_Font* Font(int face, int pixelSize);
    void CloseFonts();
    bool Place(int width, int height, GlyphInfo& glyph);
    static uint64_t Key(int face, int pixelSize, char32_t codePoint) {
        return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(pixelSize) << 32) |
               codePoint;
    }

    Renderer& renderer_;
    std::string assetsRoot_;
    std::vector<Face> faces_;
    std::map<std::string, int> faceByName_;
    std::set<std::string> failedFonts_;
    std::set<char32_t> missingReported_;
    std::unordered_map<uint64_t, GlyphInfo> glyphs_;
    std::unordered_map<uint64_t, int> advances_;
    std::unordered_map<uint64_t, FontMetrics> metrics_;  // by Key(face, size, 0)
    std::vector<Page> pages_;
};

}  // namespace platform
