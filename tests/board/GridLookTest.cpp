// How each board layout looks with a real puzzle part-way through: filled cells and X marks
// differ by shape, the 5 x 5 group lines are darker than the cell lines, finished clues are
// muted. Each layout is also written as a screenshot (to $NONOGRAM_SHOT_DIR when set) so it
// can be looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "GridFixture.h"
#include "board/grid/BoardLabels.h"
#include "board/grid/WorldSpace.h"
#include "levels/ModData.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"
#include "platform/ui/Text.h"

namespace board::testing {
namespace {

struct Shot {
    std::vector<std::uint32_t> texels;
    int width = 0;
    int height = 0;
    // A 540-pixel-wide picture of the 1080-unit canvas has scale 0.5. Canvas positions are
    // multiplied by it to find their pixel.
    float scale = 0;  // pixels per canvas unit

    // Brightness from 0 to 255 of the pixel under a canvas point, weighting the channels 3 : 6 :
    // 1, so a pixel with only the middle channel full gives 153. The point must lie inside the
    // picture.
    int Luma(platform::Vec2 canvas) const {
        const int x = static_cast<int>(canvas.x * scale);
        const int y = static_cast<int>(canvas.y * scale);
        const std::uint32_t p = texels[static_cast<std::size_t>(y) * width + x];
        return static_cast<int>((((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10);
    }
    // Share of the pixels inside a canvas rectangle darker than `luma`.
    float DarkShare(platform::Rect r, int luma) const {
        // Both ends are cut to whole pixels and the far edge is left out, so touching rectangles
        // share no pixel. A 40-unit cell aligned to pixels covers 20 x 20 = 400 of them at scale
        // 0.5, and 160 dark ones make 0.4. A rectangle that covers no pixel gives 0.
        int dark = 0;
        int all = 0;
        for (int y = static_cast<int>(r.y * scale); y < static_cast<int>((r.y + r.h) * scale);
             ++y) {
            for (int x = static_cast<int>(r.x * scale); x < static_cast<int>((r.x + r.w) * scale);
                 ++x) {
                const std::uint32_t p = texels[static_cast<std::size_t>(y) * width + x];
                const int l = static_cast<int>(
                    (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10);
                dark += l < luma ? 1 : 0;
                ++all;
            }
        }
        return all == 0 ? 0 : static_cast<float>(dark) / all;
    }
};

class GridLookTest : public GridTest {
  protected:
    GridLookTest() {
        engine_->Root()->AddComponent<platform::Image>()->SetColor(platform::palette::kBackground);
        data_ =
            engine_->Root()->Find("Mods")->CreateChild("ModData")->AddComponent<levels::ModData>();
        engine_->RunFrame();
    }

    // Draws two frames first so that the latest changes are in the picture, then reads the written
    // PNG back. The checks therefore measure the very file a person would look at. The frames also
    // move the virtual clock on by 0.02 s.
    Shot Take(const std::string& name) {
        const char* dir = std::getenv("NONOGRAM_SHOT_DIR");
        const std::filesystem::path folder = dir != nullptr ? dir : ::testing::TempDir();
        const std::string file = (folder / (name + ".png")).string();
        engine_->RunFrames(2);
        Shot shot;
        std::string error;
        EXPECT_TRUE(bot_->Screenshot(file));
        EXPECT_TRUE(platform::raster::ReadPngPremultiplied(file, shot.texels, shot.width,
                                                           shot.height, error))
            << error;
        shot.scale = static_cast<float>(shot.width) / 1080.0f;
        return shot;
    }

    levels::ModData* data_ = nullptr;
};

TEST_F(GridLookTest, EachLayoutPartWayThroughAPuzzle) {
    const model::GameType tiers[] = {model::GameType::Begin, model::GameType::Mid,
                                     model::GameType::Hard, model::GameType::Expert};
    for (model::GameType tier : tiers) {
        SCOPED_TRACE(model::GameTypeName(tier));
        // A fixed index gives the same puzzle on each run, so the measured shares do not vary.
        auto built = data_->BuildFixedGame(tier, 3);
        ASSERT_TRUE(built);
        model::GameData game = *built;
        const int n = game._size;
        // Makes SetUp instantiate the layout for this tier's side; otherwise it would go on using
        // the board of the previous tier.
        board_ = nullptr;
        // The clue size shrinks with the side: 20 for 20 x 20, 23 for 15 x 15 and 30 for the
        // smaller boards.
        BlockManager& board = SetUp(game, n == 20 ? 20 : n == 15 ? 23 : 30);
        Seconds(0.4);  // the creation overlay has gone
        // The top-left quarter worked: filled cells filled, a few empty ones crossed.
        Block* filled = nullptr;
        Block* crossed = nullptr;
        for (int r = 0; r < n / 2; ++r) {
            for (int c = 0; c < n / 2; ++c) {
                Block& cell = Cell(r, c);
                if (cell.isBlack) {
                    cell.TakeMark(model::BlockType::Black);
                    if (filled == nullptr) filled = &cell;
                } else if ((r + c) % 2 == 0) {
                    // Only every second diagonal of empty cells is crossed, so the worked quarter
                    // shows filled, crossed and untouched cells side by side.
                    cell.TakeMark(model::BlockType::X);
                    if (crossed == nullptr) crossed = &cell;
                }
            }
        }
        board.SetGreyNum_V(n - 1);
        board.SetSingleNumColorGrey();
        // Both hover indices lie outside the worked quarter, so the highlight cannot alter the two
        // cells measured below. With n = 5 they are 3 and 2, while the quarter covers 0 and 1.
        board.SetLineHover(n - 2, n - 3);
        const Shot shot = Take("BoardLayout" + std::to_string(n));
        // Checked after the picture is taken, so the file is written even when the quarter turns
        // out to lack a filled or a crossed cell.
        ASSERT_NE(filled, nullptr);
        ASSERT_NE(crossed, nullptr);

        const platform::Rect fillBox = filled->GetNode()->CanvasBounds();
        const platform::Rect crossBox = crossed->GetNode()->CanvasBounds();
        // The two cells are measured against different limits. A block needs over 45% of its
        // pixels really dark, below 100. For the X anything below 200 counts, so lighter strokes
        // are included, and it must still stay under 40%.
        EXPECT_GT(shot.DarkShare(fillBox, 100), 0.45f) << "a filled cell reads as a block";
        const float xShare = shot.DarkShare(crossBox, 200);
        EXPECT_GT(xShare, 0.04f) << "an X is drawn";
        EXPECT_LT(xShare, 0.4f) << "an X is a cross, not a block";
        // On a 540 x 960 window every cell is at least 20 pixels.
        EXPECT_GE(board.CellAt(0, 1)->GetNode()->CanvasCenter().x * 0.5f -
                      board.CellAt(0, 0)->GetNode()->CanvasCenter().x * 0.5f,
                  20.0f - 1e-3f);
        if (n >= 10) {
            // The line between columns 4 and 5 is darker than the one between 3 and 4.
            const float half = 400.0f / n;
            const platform::Vec2 major = {(board.CellAt(7, 4)->GetNode()->CanvasCenter().x + half),
                                          board.CellAt(7, 4)->GetNode()->CanvasCenter().y};
            const platform::Vec2 minor = {(board.CellAt(7, 3)->GetNode()->CanvasCenter().x + half),
                                          board.CellAt(7, 3)->GetNode()->CanvasCenter().y};
            // The group line must be darker by more than 20 levels, so a difference too faint to
            // notice does not pass.
            EXPECT_LT(shot.Luma(major) + 20, shot.Luma(minor));
        }
    }
}

// The canvas rectangle holding the ink of a text drawn on the last frame.
platform::Rect InkBounds(const platform::TextCommand& text) {
    // The extremes start inside out, so the first glyph sets all four edges. A text without glyphs
    // would come out with a negative size, which is why the caller filters such texts out.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const platform::PlacedGlyph& glyph : text.glyphs) {
        const platform::Rect r = platform::TransformBounds(text.transform, glyph.rect);
        left = std::min(left, r.x);
        top = std::min(top, r.y);
        right = std::max(right, r.x + r.w);
        bottom = std::max(bottom, r.y + r.h);
    }
    return {left, top, right - left, bottom - top};
}

TEST_F(GridLookTest, TwoDigitColumnCluesOfTheLargestBoardStandApart) {
    // Columns 0-15 read "10" (too wide for a 40-unit column at the clue size), 16-19 "1".
    std::vector<std::string> rows(20, std::string(20, '.'));
    rows[0] = std::string(20, '#');
    // With row 0 full, these nine rows bring columns 0-15 to ten filled cells, the clue "10", and
    // leave columns 16-19 with the single cell of row 0.
    for (int r = 1; r < 10; ++r) rows[r] = std::string(16, '#') + std::string(4, '.');
    model::GameData game = GameOf(rows, model::GameType::Expert);
    SetUp(game, 30);
    // The column clue panel is found by its place among the layout's children, so reordering the
    // template breaks this test.
    platform::Node* top = layout_->Child(2);
    ASSERT_NE(top, nullptr);
    struct View {
        int width, height;
        float zoom;
    };
    for (const View view :
         {View{540, 960, 1}, View{1080, 1920, 1}, View{540, 960, 1.5f}, View{1080, 1920, 2}}) {
        SCOPED_TRACE(std::to_string(view.width) + " zoom " + std::to_string(view.zoom));
        platform::HostEvent resize;
        resize.type = platform::HostEventType::Resized;
        resize.width = view.width;
        resize.height = view.height;
        // The event is queued, and the frame below must run before any bounds are read; they would
        // otherwise belong to the previous window and zoom.
        engine_->GetHost().PushEvent(resize);
        layout_->SetLocalScale({view.zoom, view.zoom});
        engine_->RunFrame();
        // Zoomed, the column panel's top-left corner is brought into the window.
        const platform::Vec2 at = layout_->AnchoredPosition();
        const platform::Rect panel = top->CanvasBounds();
        // Shifts the layout by what the panel's corner is off from (20, 20): a corner at x = -300
        // moves it by +320. Because the shift is relative, it does not matter where the previous
        // view left the layout.
        layout_->SetAnchoredPosition({at.x + 20 - panel.x, at.y + 20 - panel.y});
        engine_->MarkDirty();
        // The frames drawn in here also refresh LastDrawList, which is read next, so the glyph
        // positions belong to the moved layout. Width and zoom times ten keep the names apart, as
        // in "ColumnClues540Zoom15".
        Take("ColumnClues" + std::to_string(view.width) + "Zoom" +
             std::to_string(static_cast<int>(view.zoom * 10)));
        std::vector<platform::Rect> inks;
        for (const platform::DrawCommand& command : engine_->LastDrawList().commands) {
            if (const auto* text = std::get_if<platform::TextCommand>(&command);
                text != nullptr && !text->glyphs.empty()) {
                inks.push_back(InkBounds(*text));
            }
        }
        // At 540 pixels one pixel is 2 canvas units, so the half-pixel allowance below is 1 unit
        // there and half a unit at 1080.
        const float pixel = 1080.0f / static_cast<float>(view.width);  // canvas units
        int checked = 0;
        float previousRight = 0;
        bool previousShown = false;  // the column before is in the window
        for (int k = 0; k < 20; ++k) {
            const LabelParts label = LabelOf(top, k);
            ASSERT_NE(label.text, nullptr);
            EXPECT_EQ(label.text->FontSize(), 30);  // the clue-size rule's value stays
            if (k < 16) {
                // Only the drawn size gives way: "10" is shown smaller to fit its column, while
                // the narrow "1" keeps the full size.
                EXPECT_LT(label.text->ShownFontSize(), 30) << "column " << k;
            } else {
                EXPECT_EQ(label.text->ShownFontSize(), 30) << "column " << k;
            }
            const platform::Rect box = label.background->GetNode()->CanvasBounds();
            if (box.x < 0 || box.x + box.w > 1080) {  // scrolled out of the window
                previousShown = false;
                continue;
            }
            ++checked;
            // Matched by the middle of the ink across and by its full height down. A text that
            // spills over its label's sides is thus still found, and fails the edge checks below
            // instead of being reported as absent.
            const auto ink = std::find_if(inks.begin(), inks.end(), [&](const platform::Rect& r) {
                const float middle = r.x + r.w / 2;
                return middle > box.x && middle < box.x + box.w && r.y >= box.y &&
                       r.y + r.h <= box.y + box.h;
            });
            ASSERT_NE(ink, inks.end()) << "column " << k;
            // Inside its own label, and clear of the previous column's digits.
            EXPECT_GE(ink->x, box.x - pixel / 2) << "column " << k;
            EXPECT_LE(ink->x + ink->w, box.x + box.w + pixel / 2) << "column " << k;
            if (previousShown) {
                // The gap between neighbouring clues grows with the zoom, 4 units at zoom 1 and 6
                // at 1.5. It is tested only if the column before was in the window too, since
                // previousRight is otherwise out of date.
                EXPECT_GE(ink->x - previousRight, 4 * view.zoom)
                    << "columns " << k - 1 << ", " << k;
            }
            previousRight = ink->x + ink->w;
            previousShown = true;
        }
        // Guards against a view in which nearly every column was skipped and nothing was tested.
        // At zoom 2 columns are 80 units wide, so about 13 fit between the 20-unit margin and the
        // edge at 1080.
        EXPECT_GE(checked, 12);
    }
}

}  // namespace
}  // namespace board::testing
