/*
 * Builds a fixed picture that exercises shapes, text, images, clips and a mesh.
 * MakeTestCardTextures uploads two generated images to a renderer, and BuildTestCard puts their
 * ids into a DrawList meant for that same renderer. Positions are literal units on a layout 1080
 * wide and 1920 high, and the scale argument reaches only the text layout. Commands are appended
 * back to front, so reordering them changes what covers what.
 */
#include "TestCard.h"

#include <cmath>

namespace rendercard {

using namespace platform;

namespace {

const Color kBackground = Color::FromHex(0xF4F6FB);
const Color kSurface = Color::FromHex(0xFFFFFF);
const Color kInk = Color::FromHex(0x1E2A44);
const Color kMuted = Color::FromHex(0x7A869A);
const Color kAccent = Color::FromHex(0x3D7BF7);
const Color kAccentSoft = Color::FromHex(0xDCE7FF);
const Color kSuccess = Color::FromHex(0x2FB67C);
const Color kWarning = Color::FromHex(0xF5A623);
const Color kDanger = Color::FromHex(0xE5484D);
const Color kGrid = Color::FromHex(0xD5DBE6);
const Color kGridFifth = Color::FromHex(0x9AA5B8);

// Sets only the common fields; callers add outline, shadow or ellipse to the returned value before
// pushing it, because push_back stores a copy.
ShapeCommand Shape(Rect r, float radius, Color fill) {
    ShapeCommand s;
    s.rect = r;
    s.cornerRadius = radius;
    s.fill = fill;
    return s;
}

// Rotates about the origin and then moves the origin to centre, so the rect drawn with it must
// itself be centred on 0, 0. For 30 degrees the first four values are about 0.866, 0.5, -0.5,
// 0.866.
Transform2D Rotation(float degrees, Vec2 centre) {
    float a = degrees * 3.14159265f / 180.0f;
    float c = std::cos(a), s = std::sin(a);
    return {c, s, -s, c, centre.x, centre.y};
}

void AddText(DrawList& list, TextSystem* text, float scale, const std::string& s, TextStyle style,
             Rect box) {
    if (!text) {
        return;
    }
    // Layout receives only the size of the box, so its position is applied through the command's
    // translation.
    TextLayoutResult layout = text->Layout(s, style, {box.w, box.h}, scale);
    TextCommand command;
    command.transform.tx = box.x;
    command.transform.ty = box.y;
    command.glyphs = std::move(layout.glyphs);
    list.commands.push_back(std::move(command));
}

}  // namespace

TestCardTextures MakeTestCardTextures(Renderer& renderer) {
    TestCardTextures t;
    Image8 checker{128, 128, std::vector<uint8_t>(128 * 128 * 4)};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            // Integer division gives the square's column and row, and an even sum is dark: pixel
            // 20, 5 is in square 1, 0, so it is light.
            bool dark = ((x / 16) + (y / 16)) % 2 == 0;
            uint8_t* p = &checker.rgba[(y * 128 + x) * 4];
            // These bytes repeat the digits of kInk but are not tied to it; a change to that
            // colour has to be made here too.
            p[0] = dark ? 0x1E : 0xFF;
            p[1] = dark ? 0x2A : 0xFF;
            p[2] = dark ? 0x44 : 0xFF;
            p[3] = 255;
        }
    }
    t.checker = renderer.CreateTexture(checker);
    Image8 gradient{64, 64, std::vector<uint8_t>(64 * 64 * 4)};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &gradient.rgba[(y * 64 + x) * 4];
            // The factors keep every value within a byte: at 63 the colour reaches 252, and alpha
            // falls from 255 in the top row to 129 in the bottom one.
            p[0] = static_cast<uint8_t>(x * 4);
            p[1] = static_cast<uint8_t>(y * 4);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(255 - y * 2);
        }
    }
    t.gradient = renderer.CreateTexture(gradient);
    return t;
}

DrawList BuildTestCard(const TestCardTextures& textures, TextSystem* text, float scale) {
    DrawList list;
    list.clearColor = kBackground;
    auto& c = list.commands;

    // A card (radius 32) with a heading, body text in three languages and two buttons (24).
    ShapeCommand card = Shape({48, 48, 984, 560}, 32, kSurface);
    c.push_back(card);
    TextStyle heading;
    heading.size = 56;
    heading.bold = true;
    AddText(list, text, scale, "Nonogram 数织 數織", heading, {96, 80, 888, 80});
    TextStyle body;
    body.color = kInk;
    // Adjacent literals join into one string, so the closing tag split across two of them arrives
    // whole; only the \n escapes force a new line.
    AddText(
        list, text, scale,
        "Fill the cells so every row and column matches its clue. <color=grey>Finished clues turn "
        "grey.</"
        "color>\n填满格子，让每一行和每一列都符合线索。\n填滿格子，讓每一行和每一列都符合線索。",
        body, {96, 170, 888, 300});
    ShapeCommand primary = Shape({96, 440, 420, 140}, 24, kAccent);
    c.push_back(primary);
    ShapeCommand secondary = Shape({564, 440, 420, 140}, 24, kSurface);
    secondary.outlineWidth = 4;
    secondary.outline = kAccent;
    c.push_back(secondary);
    TextStyle label;
    label.size = 44;
    label.bold = true;
    label.align = TextAlign::MiddleCenter;
    label.color = kSurface;
    // The label box repeats the button's rect and relies on MiddleCenter, so the two must be moved
    // together.
    AddText(list, text, scale, "开始 Start", label, {96, 440, 420, 140});
    label.color = kAccent;
    AddText(list, text, scale, "繼續 Continue", label, {564, 440, 420, 140});

    // A 10 x 10 board: cell group frame (radius 8), grid lines of one unit, a darker fifth line,
    // filled cells with a 6-unit inset.
    const float cell = 48, bx = 48, by = 660;
    // The frame is 6 units larger than the 480-unit board on each side; the white square pushed
    // next covers all but that rim.
    c.push_back(Shape({bx - 6, by - 6, cell * 10 + 12, cell * 10 + 12}, 8, kGridFifth));
    c.push_back(Shape({bx, by, cell * 10, cell * 10}, 0, kSurface));
    // Runs from 1 to 9 because the frame already marks the outer edges. Subtracting w / 2 centres
    // a line on its boundary: at i = 5 the vertical one covers x 286.5 to 289.5 around 288.
    for (int i = 1; i < 10; ++i) {
        Color line = i % 5 == 0 ? kGridFifth : kGrid;
        float w = i % 5 == 0 ? 3.0f : 1.0f;
        c.push_back(Shape({bx + i * cell - w / 2, by, w, cell * 10}, 0, line));
        c.push_back(Shape({bx, by + i * cell - w / 2, cell * 10, w}, 0, line));
    }
    for (int i = 0; i < 10; ++i) {
        // 3 and 10 share no factor, so the columns run 0, 3, 6, 9, 2, 5, 8, 1, 4, 7 and each row
        // and column gets exactly one filled cell.
        int x = (i * 3) % 10, y = i;
        c.push_back(Shape({bx + x * cell + 6, by + y * cell + 6, cell - 12, cell - 12}, 4, kInk));
    }

    // Circles and ellipses in the palette, an outlined circle, a 1-unit ring.
    Color dots[] = {kAccent, kSuccess, kWarning, kDanger, kMuted};
    for (int i = 0; i < 5; ++i) {
        ShapeCommand dot = Shape({600 + i * 92.0f, 660, 72, 72}, 0, dots[i]);
        dot.ellipse = true;
        c.push_back(dot);
    }
    ShapeCommand ring = Shape({600, 760, 200, 120}, 0, kAccentSoft);
    ring.ellipse = true;
    ring.outlineWidth = 6;
    ring.outline = kAccent;
    c.push_back(ring);
    // The fill has zero alpha, so only the outline shows.
    ShapeCommand thin = Shape({830, 760, 120, 120}, 0, {0, 0, 0, 0});
    thin.ellipse = true;
    thin.outlineWidth = 1;
    thin.outline = kInk;
    c.push_back(thin);

    // Images: scaled, tinted, rotated 30 degrees, translucent gradient; a clipped pair.
    ImageCommand checker;
    checker.rect = {600, 920, 180, 180};
    checker.texture = textures.checker;
    c.push_back(checker);
    // Copied after the push, so it keeps the texture while the changes below leave the first image
    // alone.
    ImageCommand rotated = checker;
    rotated.transform = Rotation(30, {910, 1010});
    rotated.rect = {-80, -80, 160, 160};
    rotated.tint = kAccentSoft;
    c.push_back(rotated);
    // Neither clip contains the other. Their overlap is x 620 to 800, y 1130 to 1190, so the
    // picture shows whether nested clips intersect or the inner one merely replaces the outer.
    c.push_back(PushClipCommand{{600, 1130, 200, 60}});
    c.push_back(PushClipCommand{{620, 1100, 400, 200}});
    ImageCommand gradient;
    gradient.rect = {600, 1120, 400, 160};
    gradient.texture = textures.gradient;
    c.push_back(gradient);
    // One pop for each push; without both, everything drawn from here on would stay clipped.
    c.push_back(PopClipCommand{});
    c.push_back(PopClipCommand{});
    ImageCommand gradient2 = gradient;
    gradient2.rect = {830, 1130, 200, 140};
    c.push_back(gradient2);

    // A mesh: a colour-blended fan.
    MeshCommand mesh;
    mesh.vertices = {{{300, 1240}, {0, 0}, kDanger},
                     {{520, 1240}, {1, 0}, kWarning},
                     {{520, 1300}, {1, 1}, kSuccess},
                     {{300, 1300}, {0, 1}, kAccent}};
    // Two triangles share the diagonal from corner 0 to corner 2, and together fill the rectangle.
    mesh.indices = {0, 1, 2, 0, 2, 3};
    c.push_back(mesh);

    // A dialog on the dimmer: 50 % ink, radius 32, soft shadow of blur 24 in 12 % ink.
    c.push_back(Shape({0, 1340, 1080, 580}, 0, {kInk.r, kInk.g, kInk.b, 0.5f}));
    // Centred on the 1080-unit width: 140 + 800 / 2 = 540.
    ShapeCommand dialog = Shape({140, 1420, 800, 420}, 32, kSurface);
    dialog.shadowBlur = 24;
    dialog.shadowColor = {kInk.r, kInk.g, kInk.b, 0.12f};
    dialog.shadowOffset = {0, 8};
    c.push_back(dialog);
    TextStyle title;
    title.size = 72;
    title.bold = true;
    title.align = TextAlign::UpperCenter;
    AddText(list, text, scale, "恭喜 Well done!", title, {140, 1460, 800, 100});
    TextStyle rich;
    rich.align = TextAlign::UpperCenter;
    // Mixes named and hex colours with nested size and colour tags. The eight-digit colour ends in
    // an alpha pair, where hex 80 is about one half.
    AddText(
        list, text, scale,
        "Time <color=#3D7BF7>03:25</color>  <b>Best</b> <size=34><color=gray>02:58</color></size>\n"
        "<color=red>红</color><color=green>綠</color><color=blue>蓝</"
        "color><color=#F5A62380>半透明</color>",
        rich, {180, 1580, 720, 140});
    c.push_back(Shape({200, 1720, 320, 100}, 24, kAccentSoft));
    c.push_back(Shape({560, 1720, 320, 100}, 24, kAccent));
    return list;
}

}  // namespace rendercard
