// Fonts and text layout. One font face covers Latin and CJK; glyphs are rasterised at the pixel
// size they are shown at and cached in texture pages owned by the renderer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"

namespace platform {

class Renderer;

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    std::string font = "Fonts/NotoSansCJK-Regular";  // asset path without extension
    float size = 44;                                 // canvas units
    bool bold = false;
    Color color = Color::FromHex(0x1E2A44);
    TextAlign align = TextAlign::UpperLeft;
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool wrap = true;          // wrap at the box width; otherwise lines overflow
    bool richText = true;  // honour <color=#RRGGBB[AA]> / <color=name> ... </color>, <b>, <size=N>
};

struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;  // local space: the box's top-left is (0, 0)
    Vec2 preferredSize;               // size of the laid-out text before alignment
    int lineCount = 0;
};

class TextSystem {
  public:
    virtual ~TextSystem() = default;
    // Lays out UTF-8 text in a box of the given size (canvas units). `canvasScale` is pixels
    // per canvas unit, so glyphs are rasterised crisp at the size they are shown.
    virtual TextLayoutResult Layout(const std::string& utf8, const TextStyle& style, Vec2 boxSize,
                                    float canvasScale) = 0;
    // Width and height of the text without wrapping (its own line breaks still count), canvas
    // units, measured at one pixel per unit.
    virtual Vec2 Measure(const std::string& utf8, const TextStyle& style) = 0;
    // Changes when the glyph cache was emptied to bound its memory (after very many sizes or
    // characters): layouts made before then no longer draw and must be laid out again.
    virtual uint32_t GlyphGeneration() const { return 0; }
};

// Fonts are read from `assetsRoot`/<style.font>.otf|.ttf (bold from the "-Bold" file beside a
// "-Regular" one, else emboldened); glyph pages live in `renderer`. A missing font is logged
// once and lays out as no glyphs.
std::unique_ptr<TextSystem> CreateTextSystem(Renderer& renderer, const std::string& assetsRoot);

}  // namespace platform
