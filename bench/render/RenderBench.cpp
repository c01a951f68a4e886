// Cost of one software-rendered frame of a 20 x 20 board: 400 cell images, grid lines with a
// darker fifth line, 40 clue labels, on the screen's background and panel.
//   build/bin/render_bench [--benchmark_filter=...]
#include <benchmark/benchmark.h>

#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/SoftwareRenderer.h"
#include "platform/render/TextLayout.h"

using namespace platform;

namespace {

// Members are destroyed in reverse order, so the text system, created from the renderer, goes
// before it. Keep renderer declared first.
struct Board {
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<TextSystem> text;
    DrawList list;
};

Board MakeBoard(int width, int height) {
    Board b;
    // Every frame drawn whole: the same list again would otherwise draw nothing.
    auto renderer = std::make_unique<SoftwareRenderer>(width, height);
    renderer->SetPartialRedraw(false);
    b.renderer = std::move(renderer);
    b.text = CreateTextSystem(*b.renderer, NONOGRAM_ASSETS);
    // A cell sprite as an atlas would hold it: white with a soft edge, tinted per cell.
    Image8 cell{64, 64, std::vector<uint8_t>(64 * 64 * 4, 255)};
    for (int i = 0; i < 64; ++i) {
        for (int edge : {0, 63}) {
            // Offset 3 of each 4-byte pixel is its alpha. This line fades the left and right
            // columns, the next one the top and bottom rows; corners are written twice with the
            // same value.
            cell.rgba[(i * 64 + edge) * 4 + 3] = 128;
            cell.rgba[(edge * 64 + i) * 4 + 3] = 128;
        }
    }
    TextureId sprite = b.renderer->CreateTexture(cell);

    // Positions are in canvas units and stay the same for each output size. The grid spans 160 to
    // 1040 across and 520 to 1400 down, inside the panel.
    const float cellSize = 44, left = 160, top = 520;
    auto& c = b.list.commands;
    ShapeCommand panel;
    panel.rect = {24, 360, 1032, 1100};
    panel.cornerRadius = 32;
    panel.fill = Color::FromHex(0xFFFFFF);
    c.push_back(panel);
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 20; ++col) {
            ImageCommand image;
            image.texture = sprite;
            image.rect = {left + col * cellSize, top + row * cellSize, cellSize, cellSize};
            image.tint =
                (row * 7 + col * 3) % 5 == 0 ? Color::FromHex(0x1E2A44) : Color::FromHex(0xFFFFFF);
            c.push_back(image);
        }
    }
    for (int i = 0; i <= 20; ++i) {
        float w = i % 5 == 0 ? 3.0f : 1.5f;
        Color line = Color::FromHex(i % 5 == 0 ? 0x9AA5B8 : 0xD5DBE6);
        ShapeCommand v;
        v.rect = {left + i * cellSize - w / 2, top, w, cellSize * 20};
        v.fill = line;
        ShapeCommand h = v;
        h.rect = {left, top + i * cellSize - w / 2, cellSize * 20, w};
        c.push_back(v);
        c.push_back(h);
    }
    TextStyle clue;
    clue.size = 28;
    clue.wrap = false;
    clue.align = TextAlign::MiddleRight;
    float scale = b.renderer->CanvasScale();
    for (int i = 0; i < 20; ++i) {
        TextCommand rowClue;
        rowClue.transform.tx = 24;
        rowClue.transform.ty = top + i * cellSize;
        // The last number cycles from 1 to 9, so labels vary. The box is 128 wide from x = 24 and
        // ends at 152, 8 units short of the grid.
        rowClue.glyphs =
            b.text->Layout("1 3 2 " + std::to_string(i % 9 + 1), clue, {128, cellSize}, scale)
                .glyphs;
        c.push_back(rowClue);
        TextCommand columnClue;
        columnClue.transform.tx = left + i * cellSize;
        columnClue.transform.ty = 380;
        // One style object serves both kinds of label, so the column settings must be undone
        // before the next row label is laid out. Wrapping is on here for the stacked numbers,
        // whose box ends at 510, just above the grid.
        clue.align = TextAlign::LowerCenter;
        clue.wrap = true;
        columnClue.glyphs =
            b.text->Layout("2\n1\n" + std::to_string(i % 9 + 1), clue, {cellSize, 130}, scale)
                .glyphs;
        clue.align = TextAlign::MiddleRight;
        clue.wrap = false;
        c.push_back(columnClue);
    }
    return b;
}

// The board, its sprite and its glyph layouts are prepared before the loop, so only Present is
// timed. The label reads "483 commands": 1 panel, 400 cells, 42 lines and 40 clues.
void BM_BoardFrame(benchmark::State& state) {
    Board b = MakeBoard(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        b.renderer->Present(b.list);
        benchmark::ClobberMemory();
    }
    state.SetLabel(std::to_string(b.list.commands.size()) + " commands");
}
BENCHMARK(BM_BoardFrame)
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

// Builds the whole board just to get its text system; its draw list is never presented. The loop
// lays out row clues in the board's 128 by 44 box, cycling through nine different texts.
void BM_ClueLabelLayout(benchmark::State& state) {
    Board b = MakeBoard(540, 960);
    TextStyle clue;
    clue.size = 28;
    clue.wrap = false;
    int i = 0;
    for (auto _ : state) {
        TextLayoutResult r =
            b.text->Layout("1 3 2 " + std::to_string(i++ % 9 + 1), clue, {128, 44}, 0.5f);
        benchmark::DoNotOptimize(r.glyphs.data());
    }
}
BENCHMARK(BM_ClueLabelLayout)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
