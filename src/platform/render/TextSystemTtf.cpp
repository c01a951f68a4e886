// Text layout on SDL_ttf: markup to styled characters, lines wrapped at the box width in output
// pixels (so the glyphs measured are the glyphs drawn), then placed by the alignment and
// converted back to canvas units.
#include <algorithm>
#include <cmath>

#include "platform/render/GlyphCache.h"
#include "platform/render/LineBreaking.h"
#include "platform/render/RichText.h"
#include "platform/render/TextLayout.h"

namespace platform {
namespace {

struct Measured {
    std::vector<StyledChar> chars;
    std::vector<int> faces;
    std::vector<int> pixelSizes;
    std::vector<float> advances;  // pixels
};

float HorizontalShare(TextAlign a) {
    switch (a) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float VerticalShare(TextAlign a) {
    switch (a) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

constexpr int kUnresolved = -2;
constexpr size_t kMaxPages = 32;  // 256 x 256 texels each
constexpr size_t kMaxOpenSizes = 48;
// Glyphs are never rasterised larger: a 400-pixel glyph already fills a 4K screen's width with
// ten characters, and each one still fits in a page.
constexpr float kMaxGlyphPixels = 400;

class TtfTextSystem : public TextSystem {
  public:
    TtfTextSystem(Renderer& renderer, const std::string& assetsRoot)
        : glyphs_(renderer, assetsRoot) {}

    TextLayoutResult Layout(const std::string& utf8, const TextStyle& style, Vec2 boxSize,
                            float canvasScale) override {
        return Run(utf8, style, boxSize, canvasScale, true);
    }

    uint32_t GlyphGeneration() const override { return generation_; }

    Vec2 Measure(const std::string& utf8, const TextStyle& style) override {
        TextStyle oneLine = style;
        oneLine.wrap = false;
        return Run(utf8, oneLine, {0, 0}, 1.0f, false).preferredSize;
    }

  private:
    int PixelSize(float size, float scale) const {
        float px = size * scale;
        return px >= 1.0f ? (px <= kMaxGlyphPixels ? static_cast<int>(std::lround(px))
                                                   : static_cast<int>(kMaxGlyphPixels))
                          : 1;  // NaN: 1
    }

    Measured MeasureChars(const std::string& utf8, const TextStyle& style, float scale) {
        Measured m;
        m.chars = ParseRichText(utf8, {style.color, style.bold, style.size}, style.richText);
        m.faces.reserve(m.chars.size());
        int faces[2] = {kUnresolved, kUnresolved};  // the bold file is read only when bold is shown
        for (const StyledChar& c : m.chars) {
            int& face = faces[c.bold ? 1 : 0];
            if (face == kUnresolved) {
                face = glyphs_.FaceIndex(style.font, c.bold);
            }
            int px = PixelSize(c.size, scale);
            m.faces.push_back(face);
            m.pixelSizes.push_back(px);
            m.advances.push_back(c.codePoint == '\n' || face < 0
                                     ? 0.0f
                                     : static_cast<float>(glyphs_.Advance(face, px, c.codePoint)));
        }
        return m;
    }

    TextLayoutResult Run(const std::string& utf8, const TextStyle& style, Vec2 boxSize, float scale,
                         bool place) {
        TextLayoutResult result;
        if (!(scale > 0) || !std::isfinite(scale)) {
            return result;
        }
        // A size tween or a flood of characters must not grow memory without end: past these
        // bounds the cache starts afresh (a few milliseconds to fill again).
        if (glyphs_.PageCount() > kMaxPages || glyphs_.OpenSizes() > kMaxOpenSizes) {
            glyphs_.Clear();
            ++generation_;
        }
        Measured m = MeasureChars(utf8, style, scale);
        // Spacing that is no positive number (a broken template value) is single spacing.
        const float spacing =
            style.lineSpacing > 0 && style.lineSpacing < 100 ? style.lineSpacing : 1.0f;
        std::vector<char32_t> codePoints;
        codePoints.reserve(m.chars.size());
        for (const StyledChar& c : m.chars) {
            codePoints.push_back(c.codePoint);
        }
        std::vector<LineSpan> lines =
            BreakLines(codePoints, m.advances, boxSize.x * scale, style.wrap);

        // Each line is as tall as its largest run; an empty line takes the base style's height.
        int baseFace = glyphs_.FaceIndex(style.font, style.bold);
        FontMetrics base = glyphs_.Metrics(baseFace, PixelSize(style.size, scale));
        std::vector<FontMetrics> lineMetrics;
        float width = 0, height = 0;
        for (size_t i = 0; i < lines.size(); ++i) {
            FontMetrics lm{0, 0};
            for (int k = lines[i].begin; k < lines[i].end; ++k) {
                FontMetrics f = glyphs_.Metrics(m.faces[k], m.pixelSizes[k]);
                lm.ascent = std::max(lm.ascent, f.ascent);
                lm.lineSkip = std::max(lm.lineSkip, f.lineSkip);
            }
            if (lm.lineSkip == 0) {
                lm = base;
            }
            lineMetrics.push_back(lm);
            width = std::max(width, lines[i].width);
            height += i + 1 < lines.size() ? std::round(lm.lineSkip * spacing) : lm.lineSkip;
        }
        result.lineCount = static_cast<int>(lines.size());
        result.preferredSize = {width / scale, height / scale};
        if (!place) {
            return result;
        }

        const float boxW = boxSize.x * scale, boxH = boxSize.y * scale;
        float y = std::round((boxH - height) * VerticalShare(style.align));
        for (size_t i = 0; i < lines.size(); ++i) {
            const LineSpan& line = lines[i];
            float x = std::round((boxW - line.width) * HorizontalShare(style.align));
            for (int k = line.begin; k < line.end; ++k) {
                if (m.faces[k] >= 0) {
                    FontMetrics f = glyphs_.Metrics(m.faces[k], m.pixelSizes[k]);
                    const GlyphInfo& g =
                        glyphs_.Glyph(m.faces[k], m.pixelSizes[k], m.chars[k].codePoint);
                    if (g.page) {
                        float gx = x + g.offsetX;
                        float gy = y + (lineMetrics[i].ascent - f.ascent) + g.offsetY;
                        result.glyphs.push_back(
                            {g.page,
                             {static_cast<float>(g.pageX), static_cast<float>(g.pageY),
                              static_cast<float>(g.width), static_cast<float>(g.height)},
                             {gx / scale, gy / scale, g.width / scale, g.height / scale},
                             m.chars[k].color});
                    }
                }
                x += m.advances[k];
            }
            y += std::round(lineMetrics[i].lineSkip * spacing);
        }
        return result;
    }

    GlyphCache glyphs_;
    uint32_t generation_ = 0;
};

}  // namespace

std::unique_ptr<TextSystem> CreateTextSystem(Renderer& renderer, const std::string& assetsRoot) {
    return std::make_unique<TtfTextSystem>(renderer, assetsRoot);
}

}  // namespace platform
