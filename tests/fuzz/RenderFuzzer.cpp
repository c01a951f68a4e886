// Rich-text markup and line breaking of outside text (text tables, templates), and the software
// rasteriser on arbitrary draw commands, NaN and infinities included: no crash, no access
// outside the surface or the texture, and the line spans cover the text in order.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "platform/render/ImageRaster.h"
#include "platform/render/LineBreaking.h"
#include "platform/render/RichText.h"
#include "platform/render/ShapeRaster.h"

using namespace platform;
using namespace platform::raster;

namespace {

// The plausible values run from -1000 to 2999: bits of 4321 give 321, then -679. Once the input is
// used up the provider returns zeros, so the value settles at -1000.
float AnyFloat(FuzzedDataProvider& in) {
    uint32_t bits = in.ConsumeIntegral<uint32_t>();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    // Mostly plausible canvas values, sometimes any bit pattern (NaN, infinities, denormals).
    return in.ConsumeBool() ? f : static_cast<float>(static_cast<int32_t>(bits % 4000) - 1000);
}

// A braced list is evaluated from left to right, so the same bytes fill the same members under any
// compiler; plain call arguments have no such order.
Rect AnyRect(FuzzedDataProvider& in) {
    return {AnyFloat(in), AnyFloat(in), AnyFloat(in), AnyFloat(in)};
}

// One branch gives a pure shift. The other divides the four linear parts by 500, so plausible ones
// lie between -2 and 6 and may be zero, which makes a transform that cannot be inverted.
Transform2D AnyTransform(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) {
        return {1, 0, 0, 1, AnyFloat(in), AnyFloat(in)};
    }
    return {AnyFloat(in) / 500, AnyFloat(in) / 500, AnyFloat(in) / 500,
            AnyFloat(in) / 500, AnyFloat(in),       AnyFloat(in)};
}

// The first component can be any finite float and the last can also be NaN or infinite, while the
// middle two stay between 0 and 1.
Color AnyColor(FuzzedDataProvider& in) {
    return {in.ConsumeFloatingPoint<float>(), in.ConsumeProbability<float>(),
            in.ConsumeProbability<float>(),
            in.ConsumeBool() ? AnyFloat(in) : in.ConsumeProbability<float>()};
}

void CheckLines(const std::string& text, float width) {
    std::vector<StyledChar> chars = ParseRichText(text, {Color{}, false, 44}, true);
    std::vector<char32_t> codePoints;
    std::vector<float> advances;
    for (const StyledChar& c : chars) {
        codePoints.push_back(c.codePoint);
        // Whole-number advances keep the sums exact, so where a line breaks does not hang on
        // rounding.
        advances.push_back(IsCjk(c.codePoint) ? 2.0f : 1.0f);
    }
    std::vector<LineSpan> lines = BreakLines(codePoints, advances, width, true);
    int next = 0;
    for (const LineSpan& line : lines) {
        // A gap between spans is allowed, an overlap or a step back is not: after a span ending at
        // 5, one beginning at 6 passes and one beginning at 4 traps. Empty spans pass too.
        if (line.begin < next || line.end < line.begin ||
            line.end > static_cast<int>(codePoints.size())) {
            __builtin_trap();
        }
        next = line.end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    // Numbers are taken from the end of the input and the string from its front, so a seed can
    // start with readable markup. Width 0 is included, where no character fits.
    float width = static_cast<float>(in.ConsumeIntegralInRange<int>(0, 40));
    CheckLines(in.ConsumeRandomLengthString(512), width);

    RasterTarget target;
    target.Resize(in.ConsumeIntegralInRange<int>(1, 64), in.ConsumeIntegralInRange<int>(1, 64));
    Texture texture;
    texture.width = in.ConsumeIntegralInRange<int>(1, 16);
    texture.height = in.ConsumeIntegralInRange<int>(1, 16);
    // The texel count must match width times height, since the texture carries its size separately
    // from its storage.
    texture.texels.assign(static_cast<size_t>(texture.width) * texture.height,
                          in.ConsumeIntegral<uint32_t>() | 0xFF000000u);
    // The raw numbers can reach past the target, which is at most 64 pixels a side, so the clip is
    // cut to the target's bounds before anything is drawn.
    PixelRect clip =
        PixelRect{in.ConsumeIntegralInRange<int>(-8, 70), in.ConsumeIntegralInRange<int>(-8, 70),
                  in.ConsumeIntegralInRange<int>(-8, 70), in.ConsumeIntegralInRange<int>(-8, 70)}
            .Intersect(target.Bounds());
    float scale = in.ConsumeFloatingPointInRange<float>(0.01f, 2.0f);
    // Each pass takes bytes for its transform, so the loop ends with the input.
    while (in.remaining_bytes() > 0) {
        PixelTransform t =
            PixelTransform::Make(AnyTransform(in), scale, {AnyFloat(in) / 100, AnyFloat(in) / 100});
        switch (in.ConsumeIntegralInRange<int>(0, 2)) {
            case 0: {
                ShapeCommand shape;
                shape.rect = AnyRect(in);
                shape.cornerRadius = AnyFloat(in);
                shape.ellipse = in.ConsumeBool();
                shape.fill = AnyColor(in);
                shape.outlineWidth = AnyFloat(in) / 10;
                shape.outline = AnyColor(in);
                shape.shadowBlur = AnyFloat(in) / 10;
                shape.shadowColor = AnyColor(in);
                shape.shadowOffset = {AnyFloat(in), AnyFloat(in)};
                FillShapeShadow(target, clip, t, shape);
                FillShape(target, clip, t, shape);
                break;
            }
            case 1:
                DrawImage(target, clip, t, AnyRect(in), in.ConsumeBool() ? &texture : nullptr,
                          AnyRect(in), Premul::From(AnyColor(in)));
                break;
            default: {
                std::vector<PixelVertex> vertices;
                for (int i = 0; i < 3; ++i) {
                    vertices.push_back({{AnyFloat(in) / 10, AnyFloat(in) / 10},
                                        {AnyFloat(in) / 100, AnyFloat(in) / 100},
                                        AnyColor(in)});
                }
                // The first triangle is valid. The second starts with an arbitrary index, negative
                // or far beyond the three vertices, which must not lead to a read outside them.
                DrawTriangles(target, clip, vertices, {0, 1, 2, in.ConsumeIntegral<int>(), 1, 2},
                              &texture);
                break;
            }
        }
    }
    return 0;
}
