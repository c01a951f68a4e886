/*
 * Glyphs are rasterised with SDL_ttf on first use, packed into square texture pages of the
 * renderer and kept under a key of face, pixel size and code point. FaceIndex turns a font path
 * into an index; the other lookups pass that index to Font, which holds one open TTF_Font per face
 * and switches it between sizes. A pointer from Font therefore has the wanted size only until that
 * face is asked for another. Glyph builds on Advance for the pen step and on Place for room in a
 * page. Clear drops pages and cached results together, while face indices stay valid.
 */
#include "platform/render/GlyphCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "platform/render/RenderLog.h"
#include "platform/render/Renderer.h"

namespace platform {
namespace {

constexpr int kPageSize = 256;
constexpr int kPadding =
    1;  // transparent texels around each glyph so filtering never picks a neighbour
// Font and Metrics clamp to this, so larger text gets glyphs of 400 pixels.
constexpr int kMaxPixelSize = 400;

std::string CodePointName(char32_t c) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

}  // namespace

// Gives null when the file cannot be opened, is empty or yields no bytes. The descriptor can be
// closed on return because a mapping outlives it.
std::shared_ptr<const FontFile> FontFile::Open(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return nullptr;
    }
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<FontFile> file(new FontFile());
    struct stat info {};
    // An empty file cannot be mapped, and the limit of 1 GiB keeps the size within the int that
    // Font passes to SDL.
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size < (1 << 30)) {
        file->size_ = static_cast<size_t>(info.st_size);
        void* mapped = ::mmap(nullptr, file->size_, PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            file->bytes_ = static_cast<const uint8_t*>(mapped);
            file->mapped_ = true;
        } else {
            file->copy_.resize(file->size_);
            size_t done = 0;
            while (done < file->size_) {
                // read may deliver less than asked, so the loop goes on until the file is complete
                // or nothing more comes; size_ then shrinks to what arrived.
                ssize_t n = ::read(fd, file->copy_.data() + done, file->size_ - done);
                if (n <= 0) {
                    break;
                }
                done += static_cast<size_t>(n);
            }
            file->copy_.resize(done);
            file->size_ = done;
            file->bytes_ = file->copy_.data();
        }
    }
    ::close(fd);
    return file->size_ > 0 ? file : nullptr;
}

// Open fonts read straight from these bytes, so they must be closed before the last reference
// goes. copy_ frees itself; only a mapping needs undoing.
FontFile::~FontFile() {
    if (mapped_) {
        ::munmap(const_cast<uint8_t*>(bytes_), size_);
    }
}

GlyphCache::GlyphCache(Renderer& renderer, std::string assetsRoot)
    : renderer_(renderer), assetsRoot_(std::move(assetsRoot)) {
    if (TTF_Init() != 0) {
        LogRender(std::string("cannot start the font library: ") + TTF_GetError());
    }
}

GlyphCache::~GlyphCache() {
    // The pages are left to the renderer, which frees them when it goes: it may already be gone
    // when the text system is torn down after it.
    CloseFonts();
    // The fonts are closed first, because closing one needs the library still running.
    TTF_Quit();
}

// References returned by Glyph and the page ids in them are invalid afterwards. Reports of missing
// glyphs and unreadable fonts are remembered, so they are not logged again.
void GlyphCache::Clear() {
    CloseFonts();
    for (const Page& page : pages_) {
        renderer_.DestroyTexture(page.texture);
    }
    pages_.clear();
    glyphs_.clear();
    advances_.clear();
    metrics_.clear();
}

void GlyphCache::CloseFonts() {
    for (Face& face : faces_) {
        if (face.font) {
            TTF_CloseFont(face.font);
        }
        face.font = nullptr;
        // This also wipes the -1 left by a failed open, so Font tries that face again after a
        // Clear.
        face.fontSize = 0;
        face.sizes.clear();
    }
}

// Counts sizes per face: one face at 20 and 30 pixels and another at 20 make 3.
size_t GlyphCache::OpenSizes() const {
    size_t n = 0;
    for (const Face& face : faces_) {
        n += face.sizes.size();
    }
    return n;
}

int GlyphCache::FaceIndex(const std::string& fontPath, bool bold) {
    std::string key = fontPath + (bold ? "#bold" : "");
    if (auto it = faceByName_.find(key); it != faceByName_.end()) {
        return it->second;
    }
    auto open = [this](const std::string& path) -> std::shared_ptr<const FontFile> {
        for (const char* extension : {".otf", ".ttf"}) {
            if (auto data = FontFile::Open(assetsRoot_ + "/" + path + extension)) {
                return data;
            }
        }
        return nullptr;
    };
    Face face;
    face.path = fontPath;
    if (bold) {
        std::string boldPath = fontPath;
        // "Fonts/NotoSansCJK-Regular" becomes "Fonts/NotoSansCJK-Bold"; 8 is the length of
        // "-Regular". A path without that part gets "-Bold" appended.
        if (size_t at = boldPath.rfind("-Regular"); at != std::string::npos) {
            boldPath.replace(at, 8, "-Bold");
        } else {
            boldPath += "-Bold";
        }
        face.data = open(boldPath);
        face.path = boldPath;
    }
    // Reached for a regular face, or when no bold file was found; only the latter is emboldened by
    // SDL_ttf.
    if (!face.data) {
        face.data = open(fontPath);
        face.path = fontPath;
        face.syntheticBold = bold;
    }
    int index = -1;
    if (face.data) {
        index = static_cast<int>(faces_.size());
        faces_.push_back(std::move(face));
    } else if (failedFonts_.insert(fontPath).second) {
        LogRender("cannot read font " + assetsRoot_ + "/" + fontPath + ".otf|.ttf");
    }
    // A failure is stored as -1 too, so the disk is not searched again for this name.
    faceByName_[key] = index;
    return index;
}

TTF_Font* GlyphCache::Font(int faceIndex, int pixelSize) {
    if (faceIndex < 0 || faceIndex >= static_cast<int>(faces_.size())) {
        return nullptr;
    }
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    Face& face = faces_[faceIndex];
    // Recorded before the font is opened or resized, so OpenSizes counts a size even if that step
    // fails.
    face.sizes.insert(pixelSize);
    if (face.font && face.fontSize == pixelSize) {
        return face.font;
    }
    if (face.font) {
        // Setting a size drops SDL_ttf's own few cached glyphs; ours are kept by size.
        if (TTF_SetFontSize(face.font, pixelSize) != 0) {
            LogRender("cannot size font " + face.path + ": " + TTF_GetError());
            return nullptr;
        }
        face.fontSize = pixelSize;
        return face.font;
    }
    if (face.fontSize < 0) {
        return nullptr;  // it did not open before; reported then
    }
    // The stream reads face.data in place without copying it, which is why the face keeps the file
    // alive. The 1 hands the stream to SDL_ttf, which closes it with the font.
    SDL_RWops* rw = SDL_RWFromConstMem(face.data->Bytes(), static_cast<int>(face.data->Size()));
    face.font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!face.font) {
        LogRender("cannot open font " + face.path + ": " + TTF_GetError());
        face.fontSize = -1;
        return nullptr;
    }
    if (face.syntheticBold) {
        TTF_SetFontStyle(face.font, TTF_STYLE_BOLD);
    }
    face.fontSize = pixelSize;
    return face.font;
}

FontMetrics GlyphCache::Metrics(int face, int pixelSize) {
    // Clamped as in Font, so sizes 400 and 500 share an entry.
    const uint64_t key = Key(face, std::clamp(pixelSize, 1, kMaxPixelSize), 0);
    if (auto it = metrics_.find(key); it != metrics_.end()) {
        return it->second;
    }
    TTF_Font* font = Font(face, pixelSize);
    const FontMetrics metrics = font ? FontMetrics{TTF_FontAscent(font), TTF_FontLineSkip(font)}
                                     : FontMetrics{pixelSize, pixelSize};
    // The stand-by metrics for a font that did not open are not stored, so real ones can replace
    // them later.
    if (font) metrics_[key] = metrics;
    return metrics;
}

bool GlyphCache::Provides(int face, char32_t codePoint) {
    // Whether a glyph is there does not depend on the size: any size the face is at will do.
    const bool open = face >= 0 && face < static_cast<int>(faces_.size()) && faces_[face].font;
    // Opening at 16 also adds 16 to the sizes that OpenSizes counts.
    TTF_Font* font = open ? faces_[face].font : Font(face, 16);
    return font && TTF_GlyphIsProvided32(font, codePoint);
}

int GlyphCache::Advance(int face, int pixelSize, char32_t codePoint) {
    uint64_t key = Key(face, pixelSize, codePoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second.advance;
    }
    if (auto it = advances_.find(key); it != advances_.end()) {
        return it->second;
    }
    TTF_Font* font = Font(face, pixelSize);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (font && TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance) != 0) {
        advance = 0;
    }
    // Logged once per character across all faces, not once per face.
    if (font && !TTF_GlyphIsProvided32(font, codePoint) &&
        missingReported_.insert(codePoint).second) {
        LogRender("font " + faces_[face].path + " has no glyph for " + CodePointName(codePoint));
    }
    advances_[key] = advance;
    return advance;
}

// Packs glyphs left to right on shelves as high as their tallest glyph. A 20 x 24 glyph takes a 22
// x 26 cell; on a fresh page it lands at (1, 1) and the next one at x = 23.
bool GlyphCache::Place(int width, int height, GlyphInfo& glyph) {
    int w = width + 2 * kPadding, h = height + 2 * kPadding;
    for (Page& page : pages_) {
        // The row has no room left: a new shelf starts below, and the remainder of the old one is
        // not used again.
        if (page.shelfX + w > page.size) {
            page.shelfY += page.shelfHeight;
            page.shelfX = 0;
            page.shelfHeight = 0;
        }
        if (page.shelfY + h <= page.size && w <= page.size) {
            glyph.page = page.texture;
            glyph.pageX = page.shelfX + kPadding;
            glyph.pageY = page.shelfY + kPadding;
            page.shelfX += w;
            page.shelfHeight = std::max(page.shelfHeight, h);
            return true;
        }
    }
    // A fresh page; a glyph larger than a page gets one of its own size.
    int size = std::max({kPageSize, w, h});
    // Zeroed, since the padding around glyphs is never written and must be transparent.
    Image8 empty{size, size, std::vector<uint8_t>(static_cast<size_t>(size) * size * 4, 0)};
    TextureId texture = renderer_.CreateTexture(empty);
    if (!texture) {
        return false;
    }
    pages_.push_back({texture, size, 0, 0, 0});
    // Recurses once at most: the new page is at least w by h and still empty.
    return Place(width, height, glyph);
}

const GlyphInfo& GlyphCache::Glyph(int face, int pixelSize, char32_t codePoint) {
    uint64_t key = Key(face, pixelSize, codePoint);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) {
        return it->second;
    }
    // Must come before the entry is inserted: Advance looks in glyphs_ first and would return the
    // new entry's 0.
    int advanceOnly = Advance(face, pixelSize, codePoint);
    // The reference survives later insertions, as unordered_map does not move its elements. An
    // entry left without a bitmap stays so until Clear.
    GlyphInfo& glyph = glyphs_[key];
    glyph.advance = advanceOnly;
    TTF_Font* font = Font(face, pixelSize);
    if (!font || codePoint == ' ' || codePoint == 0x3000 || codePoint == '\t' ||
        codePoint == '\n') {
        return glyph;
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(font, codePoint, &minx, &maxx, &miny, &maxy, &advance);
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    // One known format puts coverage in the top byte of each 32-bit pixel.
    SDL_Surface* surface =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(rendered);
    if (!surface) {
        return glyph;
    }
    // The surface's top row is the line top; the pen starts at -minx when the glyph reaches left
    // of it. Only the inked part goes into the page.
    int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
    auto alpha = [surface](int x, int y) {
        return static_cast<const uint32_t*>(surface->pixels)[y * (surface->pitch / 4) + x] >> 24;
    };
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (alpha(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    // x1 is still -1 when no pixel has ink, and then no room is taken.
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, glyph)) {
        glyph.width = x1 - x0 + 1;
        glyph.height = y1 - y0 + 1;
        // With minx = -2 and ink from column 0 the offset is -2; with minx = 3 and ink from column
        // 3 it is 3.
        glyph.offsetX = x0 - std::max(0, -minx);
        glyph.offsetY = y0;
        Image8 pixels{glyph.width, glyph.height,
                      std::vector<uint8_t>(static_cast<size_t>(glyph.width) * glyph.height * 4)};
        for (int y = 0; y < glyph.height; ++y) {
            for (int x = 0; x < glyph.width; ++x) {
                uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * glyph.width + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(alpha(x0 + x, y0 + y));
            }
        }
        renderer_.UpdateTextureRegion(glyph.page, glyph.pageX, glyph.pageY, pixels);
    } else {
        // The advance remains, so the pen still moves past a glyph that draws nothing.
        glyph.page = 0;
    }
    SDL_FreeSurface(surface);
    return glyph;
}

}  // namespace platform
