// The board, the trophies and the skins as players with protanopia, deuteranopia and
// tritanopia see them: every two states a player must tell apart stay at least 10 apart
// (CIEDE2000), unless they differ by shape. The board is rendered from the real layouts with a
// real puzzle, and its colours are read from the picture, so a palette or a layout change that
// makes two states collide fails here, naming them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ColourVision.h"
#include "GridFixture.h"
#include "board/grid/GridLook.h"
#include "board/play/ClueFontSize.h"
#include "json/JToken.h"
#include "levels/ModData.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Image.h"
#include "platform/ui/Palette.h"

namespace board::testing {
namespace {

using colourvision::Rgb;
using colourvision::Vision;

constexpr double kLeastDistance = 10;
// A mark covering this much more (or less) of its cell than another is a different shape: the
// thinnest mark, the X on the 20 x 20 board, covers a little more.
constexpr double kShapeCoverage = 0.04;

std::string AssetPath(const std::string& path) {
    return std::string(NONOGRAM_TEST_ASSETS) + "/" + path;
}

struct Picture {
    std::vector<std::uint32_t> texels;
    int width = 0;
    int height = 0;

    std::uint32_t At(int x, int y) const { return texels[static_cast<std::size_t>(y) * width + x]; }
};

Picture ReadPicture(const std::string& file) {
    Picture picture;
    std::string error;
    EXPECT_TRUE(platform::raster::ReadPngPremultiplied(file, picture.texels, picture.width,
                                                       picture.height, error))
        << file << ": " << error;
    return picture;
}

Rgb Unpremultiplied(std::uint32_t texel) {
    const double alpha = (texel >> 24) / 255.0;
    const Rgb c = colourvision::FromTexel(texel);
    return alpha <= 0 ? c : Rgb{c.r / alpha, c.g / alpha, c.b / alpha};
}

// What one state looks like: its pixels and the colour most of them have.
struct StateLook {
    std::string name;
    std::vector<Rgb> pixels;
    Rgb main;
};

Rgb ChannelMedian(std::vector<Rgb> pixels) {
    if (pixels.empty()) return {};
    const std::size_t mid = pixels.size() / 2;
    auto median = [&](double Rgb::*channel) {
        std::nth_element(pixels.begin(), pixels.begin() + mid, pixels.end(),
                         [&](const Rgb& x, const Rgb& y) { return x.*channel < y.*channel; });
        return pixels[mid].*channel;
    };
    return {median(&Rgb::r), median(&Rgb::g), median(&Rgb::b)};
}

// Share of `look`'s pixels that stand out from `ground` for a player with vision `v`.
double Coverage(const StateLook& look, Rgb ground, Vision v) {
    int standing = 0;
    for (const Rgb& p : look.pixels) {
        standing += colourvision::Distance(p, ground, v) >= kLeastDistance ? 1 : 0;
    }
    return look.pixels.empty() ? 0 : static_cast<double>(standing) / look.pixels.size();
}

struct Pair {
    const StateLook* a;
    const StateLook* b;
    bool shapeMayTell;  // the two states are drawn as different marks
};

// Fails for every pair that a player of some vision cannot tell apart, by colour or by shape
// (the share of the cell its mark covers, against `ground`).
void ExpectApart(const std::string& where, const std::vector<Pair>& pairs, Rgb ground) {
    for (const Pair& pair : pairs) {
        for (Vision v : colourvision::kVisions) {
            const double distance = colourvision::Distance(pair.a->main, pair.b->main, v);
            if (distance >= kLeastDistance) continue;
            if (pair.shapeMayTell) {
                const double shape =
                    std::abs(Coverage(*pair.a, ground, v) - Coverage(*pair.b, ground, v));
                if (shape >= kShapeCoverage) continue;
            }
            ADD_FAILURE() << where << ": " << pair.a->name << " ("
                          << colourvision::Hex(pair.a->main) << ") and " << pair.b->name << " ("
                          << colourvision::Hex(pair.b->main) << ") are " << distance
                          << " apart for " << colourvision::VisionName(v)
                          << (pair.shapeMayTell ? ", and their shapes do not tell them apart" : "");
        }
    }
}

class ColourBlindBoardTest : public GridPictureTest {
  protected:
    Picture Take(const std::string& name) {
        const std::string file = ShotFile(name);
        engine_->RunFrame();
        EXPECT_TRUE(bot_->Screenshot(file));
        Picture shot = ReadPicture(file);
        scale_ = static_cast<float>(shot.width) / 1080.0f;
        return shot;
    }

    // The pixels of a canvas rectangle shrunk by `inset` of its size on every side (so the
    // lines around a cell stay out).
    StateLook Region(const std::string& name, const Picture& shot, platform::Rect r,
                     float inset) const {
        StateLook look{name, {}, {}};
        const int x0 = static_cast<int>((r.x + r.w * inset) * scale_);
        const int x1 = static_cast<int>((r.x + r.w * (1 - inset)) * scale_);
        const int y0 = static_cast<int>((r.y + r.h * inset) * scale_);
        const int y1 = static_cast<int>((r.y + r.h * (1 - inset)) * scale_);
        for (int y = std::max(0, y0); y < std::min(shot.height, y1); ++y) {
            for (int x = std::max(0, x0); x < std::min(shot.width, x1); ++x) {
                look.pixels.push_back(colourvision::FromTexel(shot.At(x, y)));
            }
        }
        look.main = ChannelMedian(look.pixels);
        return look;
    }

    StateLook CellLook(const std::string& name, const Picture& shot, int row, int column) const {
        return Region(name, shot, board_->CellAt(row, column)->GetNode()->CanvasBounds(), 0.12f);
    }

    // A clue's ink: the pixel of its text farthest from the label's own colour.
    StateLook ClueInk(const std::string& name, const Picture& shot, int row) const {
        platform::Node* label = board_->V_num_tran->Child(row);
        const StateLook ground = Region("", shot, label->CanvasBounds(), 0.02f);
        const StateLook text = Region("", shot, label->Child(0)->CanvasBounds(), 0.0f);
        StateLook ink{name, {}, ground.main};
        double farthest = -1;
        for (const Rgb& p : text.pixels) {
            const double d = colourvision::Distance(p, ground.main, Vision::Normal);
            if (d > farthest) {
                farthest = d;
                ink.main = p;
            }
        }
        ink.pixels = {ink.main};
        return ink;
    }

    float scale_ = 1;
};

// The unmarked cells above the last row, which the test keeps for the finished line, of the
// solution (`black`) or not.
std::vector<Block*> Unmarked(BlockManager& board, int n, bool black) {
    std::vector<Block*> cells;
    for (int r = 0; r < n - 1; ++r) {
        for (int c = 0; c < n; ++c) {
            Block* cell = board.CellAt(r, c);
            if (cell->isBlack == black && cell->m_type == model::BlockType::Empty) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

// The board's clue text and filled cells, as rendered, against every colour of every skin's
// picture: a skin the board sits on may not swallow either for any vision.
void ExpectInksStandOutOfEverySkin(const std::vector<StateLook>& inks) {
    for (int skin = 0; skin < 10; ++skin) {
        const std::string file = "Skin/" + std::to_string(skin) + ".png";
        const Picture picture = ReadPicture(AssetPath(file));
        ASSERT_GT(picture.width, 0) << file;
        const std::set<std::uint32_t> colours(picture.texels.begin(), picture.texels.end());
        for (const StateLook& ink : inks) {
            for (Vision v : colourvision::kVisions) {
                double nearest = 1e9;
                Rgb nearestColour;
                for (std::uint32_t texel : colours) {
                    const Rgb c = Unpremultiplied(texel);
                    const double d = colourvision::Distance(ink.main, c, v);
                    if (d < nearest) {
                        nearest = d;
                        nearestColour = c;
                    }
                }
                EXPECT_GE(nearest, kLeastDistance)
                    << file << ": " << ink.name << " (" << colourvision::Hex(ink.main) << ") and "
                    << colourvision::Hex(nearestColour) << " of the skin are " << nearest
                    << " apart for " << colourvision::VisionName(v);
            }
        }
    }
}

TEST_F(ColourBlindBoardTest, EveryBoardStateStaysApartForEveryVision) {
    const model::GameType tiers[] = {model::GameType::Begin, model::GameType::Mid,
                                     model::GameType::Hard, model::GameType::Expert};
    std::vector<StateLook> inks;  // what a skin shows behind the board must not swallow
    for (model::GameType tier : tiers) {
        auto built = data_->BuildFixedGame(tier, 3);
        ASSERT_TRUE(built);
        model::GameData game = *built;
        const int n = game._size;
        const std::string where = "UI/BoardLayout" + std::to_string(n);
        SCOPED_TRACE(where);
        board_ = nullptr;
        BlockManager& board = SetUp(game, CurFontSize(CalcMaxNum(game._v_num, game._h_num)));
        Seconds(0.4);  // the creation overlay has gone

        Block* filled = nullptr;
        Block* crossed = nullptr;
        for (int r = 0; r < n / 2; ++r) {
            for (int c = 0; c < n / 2; ++c) {
                Block& cell = Cell(r, c);
                if (cell.isBlack) {
                    cell.TakeMark(model::BlockType::Black);
                    if (filled == nullptr) filled = &cell;
                } else if (crossed == nullptr) {
                    cell.TakeMark(model::BlockType::X);
                    if (crossed == nullptr) crossed = &cell;
                }
            }
        }
        const std::vector<Block*> blanks = Unmarked(board, n, false);
        const std::vector<Block*> solutionCells = Unmarked(board, n, true);
        ASSERT_NE(filled, nullptr);
        ASSERT_NE(crossed, nullptr);
        ASSERT_FALSE(blanks.empty());
        ASSERT_FALSE(solutionCells.empty());
        Block* empty = blanks[0];
        // A clue of numbers (not an empty line's blank) open, another one finished. The open
        // one is of a row below the marked quarter, so the marks cannot have finished it.
        auto numberedIn = [&](int from, int to) {
            std::vector<int> rows;
            for (int r = from; r < to; ++r)
                if (game._v_num[r] != "0" && !game._v_num[r].empty()) rows.push_back(r);
            return rows;
        };
        const std::vector<int> above = numberedIn(0, n / 2), below = numberedIn(n / 2, n);
        ASSERT_FALSE(above.empty());
        ASSERT_FALSE(below.empty());
        const int openRow = below.front();
        const int doneRow = above.front();
        board.SetGreyNum_V(doneRow);
        board.SetSingleNumColorGrey();
        const Picture rest = Take("ColourBlind" + std::to_string(n));

        const StateLook emptyLook = CellLook("an empty cell", rest, empty->i, empty->j);
        const StateLook filledLook = CellLook("a filled cell", rest, filled->i, filled->j);
        const StateLook crossedLook = CellLook("a crossed cell", rest, crossed->i, crossed->j);
        const StateLook openClue = ClueInk("an open clue", rest, openRow);
        const StateLook doneClue = ClueInk("a finished clue", rest, doneRow);

        // A stroke passing the empty cell, and a wrong touch: an X stroke on a cell of the
        // solution turns it red before the fill shows, caught near the end of its fade.
        empty->FadeHighlight(board::Look().color_selected, 0);
        Block* wrong = solutionCells[0];
        flags_._isBlockMode = false;
        wrong->CompleteAnswer();
        Seconds(Block::kWrongFadeSeconds * 0.9);
        const Picture touched = Take("ColourBlindWrong" + std::to_string(n));
        const StateLook strokeLook =
            CellLook("a cell under the stroke", touched, empty->i, empty->j);
        const StateLook wrongLook = CellLook("a wrong touch", touched, wrong->i, wrong->j);

        // A finished line's flash, caught at its brightest on the cell it starts from.
        std::vector<bool> lastRow;
        for (int c = 0; c < n; ++c) lastRow.push_back(game._answer.At(n - 1, c));
        int start = 0;
        while (start + 1 < n && lastRow[start]) ++start;
        board.Finish_One_Row(n - 1, start, lastRow);
        Seconds(BlockManager::kFlashStepSeconds * 0.95);
        const Picture flashing = Take("ColourBlindFinish" + std::to_string(n));
        const StateLook flashLook = CellLook("a finished line's flash", flashing, n - 1, start);

        inks.push_back({where + " clue text", {}, openClue.main});
        inks.push_back({where + " filled cell", {}, filledLook.main});
        // The mouse's faint line tint is left out: it follows the pointer the player moves, so
        // it tells nothing the player does not know, and a stronger tint would match the
        // stroke's highlight on the cells the two share.
        ExpectApart(where,
                    {{&filledLook, &crossedLook, true},
                     {&filledLook, &emptyLook, true},
                     {&crossedLook, &emptyLook, true},
                     {&emptyLook, &strokeLook, false},
                     {&openClue, &doneClue, false},
                     {&wrongLook, &emptyLook, false},
                     {&wrongLook, &strokeLook, false},
                     {&wrongLook, &filledLook, false},
                     {&wrongLook, &flashLook, false},
                     {&flashLook, &emptyLook, false}},
                    emptyLook.main);
        // The states that are told apart by shape are so for normal vision too: otherwise the
        // shape rule would let two colours pass that nothing else separates.
        const Rgb face = emptyLook.main;
        EXPECT_GT(Coverage(filledLook, face, Vision::Normal), 0.45) << "a filled cell is a block";
        const double cross = Coverage(crossedLook, face, Vision::Normal);
        EXPECT_GT(cross, 0.04) << "an X is drawn";
        EXPECT_LT(cross, 0.4) << "an X is a cross, not a block";
        EXPECT_LT(Coverage(emptyLook, face, Vision::Normal), 0.02) << "an empty cell is plain";
    }
    ExpectInksStandOutOfEverySkin(inks);
}

// Each month's silver trophy (a day won) and gold trophy (the month won) differ by colour
// alone: they share the picture's outline.
TEST(ColourBlindTrophyTest, SilverAndGoldStayApartForEveryVision) {
    std::ifstream in(AssetPath("Data/Trophy.json"));
    std::ostringstream text;
    text << in.rdbuf();
    const json::JToken trophies = json::JToken::Parse(text.str());
    std::ifstream atlasIn(AssetPath("Atlas/Daily.json"));
    std::ostringstream atlasText;
    atlasText << atlasIn.rdbuf();
    const json::JToken atlas = json::JToken::Parse(atlasText.str());
    const Picture sheet = ReadPicture(AssetPath("Atlas/Daily.png"));
    ASSERT_GT(sheet.width, 0);

    // The opaque pixels of the atlas sprite a trophy entry ("Atlas/Daily#gold-3") names.
    auto trophyLook = [&](const std::string& entry) {
        StateLook look{entry, {}, {}};
        const std::string sprite = entry.substr(entry.find('#') + 1);
        const json::JToken sprites = atlas["sprites"];
        for (int i = 0; i < sprites.Count(); ++i) {
            if (sprites[i]["name"].OptString("") != sprite) continue;
            const int x0 = sprites[i]["x"].AsInt(), y0 = sprites[i]["y"].AsInt();
            for (int y = y0; y < y0 + sprites[i]["h"].AsInt(); ++y) {
                for (int x = x0; x < x0 + sprites[i]["w"].AsInt(); ++x) {
                    const std::uint32_t p = sheet.At(x, y);
                    const std::uint32_t alpha = p >> 24;
                    if (alpha < 0xF0) continue;  // edges blend with the calendar behind
                    look.pixels.push_back(Unpremultiplied(p));
                }
            }
        }
        EXPECT_FALSE(look.pixels.empty()) << entry << " names no sprite of Atlas/Daily";
        look.main = ChannelMedian(look.pixels);
        return look;
    };
    const json::JToken silver = trophies["silveryTrophy"];
    const json::JToken gold = trophies["goldenTrophy"];
    ASSERT_EQ(silver.Count(), 12);
    ASSERT_EQ(gold.Count(), 12);
    for (int month = 0; month < 12; ++month) {
        const StateLook day = trophyLook(silver[month].AsString());
        const StateLook won = trophyLook(gold[month].AsString());
        ExpectApart("Data/Trophy.json month " + std::to_string(month + 1), {{&day, &won, false}},
                    {1, 1, 1});
    }
}

TEST(ColourVisionTest, TheMeasuresAgreeWithTheirPublishedFigures) {
    // Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, the hue-wrapping ones included.
    struct Case {
        colourvision::Lab p, q;
        double expected;
    };
    const Case cases[] = {
        {{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {{50, 0, 0}, {50, -1, 2}, 2.3669},
        {{50, 2.49, -0.001}, {50, -2.49, 0.0011}, 7.2195},
        {{50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(colourvision::Ciede2000(c.p, c.q), c.expected, 1e-4);
        EXPECT_NEAR(colourvision::Ciede2000(c.q, c.p), c.expected, 1e-4) << "symmetric";
    }
    // sRGB white is L 100 with no hue, and each simulation keeps the greys grey.
    const colourvision::Lab white = colourvision::ToLab({1, 1, 1});
    EXPECT_NEAR(white.L, 100, 0.01);
    EXPECT_NEAR(white.a, 0, 0.01);
    EXPECT_NEAR(white.b, 0, 0.01);
    for (Vision v : colourvision::kVisions) {
        EXPECT_LT(colourvision::Distance(
                      {0.5, 0.5, 0.5}, colourvision::Simulate({0.5, 0.5, 0.5}, v), Vision::Normal),
                  0.5)
            << colourvision::VisionName(v);
    }
    // Red and green, far apart for most players, come close with the red or green cones
    // missing, but not with the blue ones missing.
    const Rgb red{0.8, 0.2, 0.2}, green{0.4, 0.6, 0.2};
    const double seen = colourvision::Distance(red, green, Vision::Normal);
    EXPECT_GT(seen, 30);
    EXPECT_LT(colourvision::Distance(red, green, Vision::Deuteranopia), kLeastDistance);
    EXPECT_LT(colourvision::Distance(red, green, Vision::Protanopia), seen / 2);
    EXPECT_GT(colourvision::Distance(red, green, Vision::Tritanopia), seen / 2);
}

}  // namespace
}  // namespace board::testing
