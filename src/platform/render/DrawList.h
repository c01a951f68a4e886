// The draw list: what the node tree asks the renderer to draw in one frame, in canvas units
// (portrait reference canvas 1080 x 1920, y pointing down). The engine builds it by walking the
// active nodes in sibling order; a renderer backend turns it into pixels. Nothing here knows of
// nodes, so backends and tests can draw without a scene.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;  // 0..1, not premultiplied

    static Color FromHex(uint32_t rgb, float alpha = 1.0f) {
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
                alpha};
    }
    bool operator==(const Color&) const = default;
};

struct Vec2 {
    float x = 0, y = 0;
    bool operator==(const Vec2&) const = default;
};

// A point of the board's world space (one unit is ten canvas units, y up; z stays 0).
struct Vec3 {
    float x = 0, y = 0, z = 0;
    bool operator==(const Vec3&) const = default;
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner and size
    bool operator==(const Rect&) const = default;
};

// Affine map from a node's local space to canvas space:
// canvas.x = a * x + c * y + tx;  canvas.y = b * x + d * y + ty.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    bool IsAxisAligned() const { return b == 0 && c == 0; }
    bool operator==(const Transform2D&) const = default;
};

// A texture the renderer owns (loaded from a PNG or made from pixels); 0 is "none".
using TextureId = uint32_t;

// A filled rectangle with optional rounded corners, or an ellipse filling the rect; edges are
// anti-aliased. An outline of outlineWidth > 0 is drawn inside the rect. With shadowBlur > 0 a
// soft shadow of the same shape (Gaussian, sigma = shadowBlur / 2, moved by shadowOffset) is
// drawn under it; dialogs use blur 24 in 12 % ink. All lengths in the node's local units.
struct ShapeCommand {
    Transform2D transform;
    Rect rect;
    float cornerRadius = 0;
    bool ellipse = false;
    Color fill;
    float outlineWidth = 0;
    Color outline;
    float shadowBlur = 0;
    Color shadowColor{0, 0, 0, 0};
    Vec2 shadowOffset;

    bool operator==(const ShapeCommand&) const = default;
};

// Keeps only what lies inside a circle (local units of the command it belongs to), with an
// anti-aliased rim: a picture revealed from a point outwards. A negative radius clips nothing;
// a radius of 0 hides everything.
struct CircleClip {
    Vec2 center;
    float radius = -1;
    bool Active() const { return !(radius < 0); }
    bool operator==(const CircleClip&) const = default;
};

// A textured quad: the part `source` (texture pixels; empty means the whole texture) of
// `texture` stretched over `rect`, multiplied by `tint`. Texture 0 draws `rect` in plain tint.
// Edges are anti-aliased; a quad shown at its texture's pixel size is snapped to whole pixels.
struct ImageCommand {
    Transform2D transform;
    Rect rect;
    TextureId texture = 0;
    Rect source;
    Color tint;
    CircleClip circle;

    bool operator==(const ImageCommand&) const = default;
};

struct MeshVertex {
    Vec2 position;  // canvas units
    Vec2 uv;        // 0..1 texture coordinates
    Color color;

    bool operator==(const MeshVertex&) const = default;
};

// Arbitrary textured triangles (9-slice pieces, radial fills); texture 0 draws plain colour.
struct MeshCommand {
    TextureId texture = 0;
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;  // three per triangle

    bool operator==(const MeshCommand&) const = default;
};

// One positioned glyph of laid-out text, see TextLayout.h.
struct PlacedGlyph {
    TextureId atlas = 0;  // glyph cache page
    Rect source;          // in the page, pixels
    Rect rect;            // in the text's local space, canvas units
    Color color;

    bool operator==(const PlacedGlyph&) const = default;
};

struct TextCommand {
    Transform2D transform;
    std::vector<PlacedGlyph> glyphs;
    float alpha = 1;  // multiplied into every glyph colour (canvas-group fades)

    bool operator==(const TextCommand&) const = default;
};

// Clip everything until the matching PopClip to the intersection with this canvas rectangle.
struct PushClipCommand {
    Rect canvasRect;

    bool operator==(const PushClipCommand&) const = default;
};
struct PopClipCommand {
    bool operator==(const PopClipCommand&) const = default;
};

using DrawCommand = std::variant<ShapeCommand, ImageCommand, MeshCommand, TextCommand,
                                 PushClipCommand, PopClipCommand>;

struct DrawList {
    Color clearColor = Color::FromHex(0xF4F6FB);
    std::vector<DrawCommand> commands;

    void Clear() { commands.clear(); }
};

}  // namespace platform
