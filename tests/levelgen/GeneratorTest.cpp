// The generator's pieces: picture to grid, the usability rules, the repair, curation rules and
// the PNG writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Conversion.h"
#include "Curation.h"
#include "Grid.h"
#include "GridEdits.h"
#include "Image.h"
#include "PuzzleCheck.h"
#include "Readability.h"

namespace levelgen {
namespace {

// Checks the generator's steps one at a time on small inputs whose right answers can be worked out
// by hand. The picture tests paint rectangles into an in-memory image, convert it to a 10 x 10
// grid and pick the rendering they want through VariantGrid. The grid tests spell their grids out
// as rows of # and dots. The rule-file tests write text to a temporary file through the
// CurationFile fixture, then expect either the parsed rules or an error naming path and line. The
// last test compares pixels read back from a PNG with their source.
void Paint(Image& image, int x0, int y0, int x1, int y1, std::uint8_t r, std::uint8_t g,
           std::uint8_t b) {
    // The end coordinates are exclusive: 100 to 200 paints 100 pixels. Nothing clips here, so the
    // rectangle has to lie inside the image.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint8_t* p = image.At(x, y);
            // Pixels are overwritten rather than blended and become opaque, so where two
            // rectangles overlap the later call wins.
            p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
        }
}

// The result refers into variants, so callers keep the vector in a named variable; with a
// temporary the reference would dangle.
const Grid& VariantGrid(const std::vector<Variant>& variants, VariantKind kind) {
    for (const Variant& v : variants)
        if (v.kind == kind) return v.grid;
    // There is no grid to refer to when the kind is absent, so the test fails here with its own
    // message.
    throw std::logic_error("variant missing");
}

// A yellow square with a dark square "eye", placed off-centre on a transparent canvas.
Image FaceWithEye() {
    Image image(300, 300);
    Paint(image, 100, 100, 200, 200, 0xFD, 0xD8, 0x35);
    // Measured from the face's corner the eye spans pixels 20 to 49. At 10 pixels a cell that is
    // exactly cells 2 to 4, with no partly covered cell to make the expected grid depend on a
    // threshold.
    Paint(image, 120, 120, 150, 150, 0x30, 0x20, 0x10);
    return image;
}

TEST(ConvertPicture, CropsToTheShapeAndCarvesDarkFeaturesOnly) {
    // The face takes up only the middle third of the canvas in each direction. Without the crop a
    // cell would be 30 pixels wide and most of the filled grid would stay empty.
    const auto variants = ConvertPicture(FaceWithEye(), 10);
    const Grid& filled = VariantGrid(variants, VariantKind::Filled);
    const Grid& carved = VariantGrid(variants, VariantKind::Carved);
    // The shape spans the whole grid once cropped, so every filled cell is set.
    EXPECT_EQ(filled.Filled(), 100);
    // The eye covers cells 2..4 of rows 2..4 in the cropped square.
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool eye = r >= 2 && r <= 4 && c >= 2 && c <= 4;
            EXPECT_EQ(carved.At(r, c), eye ? 0 : 1) << r << "," << c;
        }
}

TEST(ConvertPicture, ThickKeepsCellsAQuarterCoveredThatFilledDrops) {
    Image image(100, 100);
    Paint(image, 0, 0, 100, 100, 0x40, 0x80, 0xC0);
    // The last column of cells keeps only its rightmost 3 of 10 pixels, so the shape still
    // spans the picture but those cells are under half covered.
    for (int y = 0; y < 100; ++y)
        for (int x = 90; x < 97; ++x) image.At(x, y)[3] = 0;
    const auto variants = ConvertPicture(image, 10);
    const Grid& filled = VariantGrid(variants, VariantKind::Filled);
    const Grid& thick = VariantGrid(variants, VariantKind::Thick);
    // Coverage in the last column is 3 of 10 pixels, or 30 %. That falls between the two limits,
    // so the same cell has to come out empty in one rendering and set in the other.
    for (int r = 0; r < 10; ++r) {
        EXPECT_EQ(filled.At(r, 9), 0);
        EXPECT_EQ(thick.At(r, 9), 1);
    }
}

TEST(Renderings, DrawTheOutlineAndTheEyeAndScoreThemAboveTheSilhouette) {
    // The measures are taken once and kept, because the scores below judge the renderings against
    // the same measures they were drawn from.
    const CellMeasures measures = MeasureCells(FaceWithEye(), 10);
    const auto variants = Renderings(measures);
    const Grid& filled = VariantGrid(variants, VariantKind::Filled);
    const Grid& outline = VariantGrid(variants, VariantKind::Outline);
    const Grid& features = VariantGrid(variants, VariantKind::Features);
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < 10; ++c) {
            const bool ring = r == 0 || c == 0 || r == 9 || c == 9;
            const bool eye = r >= 2 && r <= 4 && c >= 2 && c <= 4;
            EXPECT_EQ(outline.At(r, c), ring ? 1 : 0) << r << "," << c;
            EXPECT_EQ(features.At(r, c), ring || eye ? 1 : 0) << r << "," << c;
        }
    // The solid square draws only its outline's edges and is a blob; the features also draw
    // the eye's edges.
    const double solid = ReadabilityScore(filled, measures);
    const double drawn = ReadabilityScore(features, measures);
    // Asking for half the blob penalty on top of the solid score means a tiny lead is not enough:
    // the silhouette has to be clearly marked down for being a blob.
    EXPECT_GT(drawn, solid + kBlobPenalty / 2);
    EXPECT_GT(drawn, ReadabilityScore(outline, measures));
    EXPECT_LE(drawn, 1.0);
}

TEST(Renderings, ColourRegionsFillTheDarkestAndTheMostSaturatedPart) {
    // A light grey square with a saturated red band at the top and a dark band at the bottom.
    Image image(100, 100);
    Paint(image, 0, 0, 100, 100, 0xC8, 0xC8, 0xC8);
    // At 10 pixels a cell the red band fills rows 1 and 2 and the dark band rows 7 and 8. Rows 2,
    // 5 and 7 therefore stand for red, grey and dark in the checks below.
    Paint(image, 0, 10, 100, 30, 0xE0, 0x20, 0x20);
    Paint(image, 0, 70, 100, 90, 0x20, 0x20, 0x20);
    const auto variants = ConvertPicture(image, 10);
    const Grid& dark = VariantGrid(variants, VariantKind::DarkRegion);
    const Grid& vivid = VariantGrid(variants, VariantKind::VividRegion);
    // Columns 0 and 9 are skipped because the outline runs there, so they would not show which
    // colour region was filled.
    for (int c = 1; c < 9; ++c) {
        EXPECT_EQ(dark.At(7, c), 1) << c;
        EXPECT_EQ(dark.At(2, c), 0) << c;
        EXPECT_EQ(vivid.At(2, c), 1) << c;
        EXPECT_EQ(vivid.At(7, c), 0) << c;
        EXPECT_EQ(vivid.At(5, c), 0) << c;  // the grey stays open inside the outline
    }
}

TEST(UsableAsPicture, RejectsGridsThatDoNotReadAsAPicture) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        bool usable;
    };
    // Of 36 cells the plus fills 20 (56 %), the small cross 5 (14 %) and the overfull grid 32 (89
    // %). The block, strip and scattered pieces fill 16, 12 and 14, within both limits, so their
    // shape alone has to reject them. The dots inside the outline touch it neither by side nor by
    // corner, yet must not count as loose pieces.
    const std::vector<Case> cases = {
        {"a plus sign", {"..##..", "..##..", "######", "######", "..##..", "..##.."}, true},
        {"under a quarter filled",
         {"......", "..#...", ".###..", "..#...", "......", "......"},
         false},
        {"a solid block", {"......", ".####.", ".####.", ".####.", ".####.", "......"}, false},
        {"a strip", {"......", "......", "######", "######", "......", "......"}, false},
        {"scattered pieces", {"#.#.#.", "......", "#.#.#.", "......", "#.#.#.", "##.###"}, false},
        {"an outline with dots inside is one piece",
         {"######", "#....#", "#.#..#", "#..#.#", "#....#", "######"},
         true},
        {"over 70 % filled", {"######", "######", "##..##", "##..##", "######", "######"}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UsableAsPicture(GridFromRows(c.rows)), c.usable) << c.what;
}

TEST(Clues, MatchTheRunsOfEachLine) {
    const Grid grid = GridFromRows({"##.#.", ".....", "#####", ".#.##", "#...#"});
    // A line without filled cells has the empty string as its clue, not "0".
    EXPECT_EQ(RowClues(grid), (std::vector<std::string>{"2,1", "", "5", "1,2", "1,1"}));
    EXPECT_EQ(ColumnClues(grid), (std::vector<std::string>{"1,1,1", "1,2", "1", "1,2", "3"}));
    // Moving the last cell from column 4 to column 3 leaves the row clue at 1,1. Only the columns
    // change, from 1,2 and 3 to 1,3 and 2, so a key built from rows alone would fail here.
    EXPECT_NE(ClueKey(grid), ClueKey(GridFromRows({"##.#.", ".....", "#####", ".#.##", "#..#."})));
}

TEST(RepairGrid, MakesAnAmbiguousGridLineSolvableWithinItsFlips) {
    // Two diagonal cells: their clues also fit the other diagonal.
    Grid ambiguous = GridFromRows({"#....", ".#...", ".....", ".....", "....."});
    ASSERT_FALSE(Assess(ambiguous).lineSolvable);

    Grid untouched = ambiguous;
    // With no flips allowed the repair has to report failure and hand the grid back unchanged. A
    // null pointer is accepted for a caller that does not want the count.
    EXPECT_FALSE(RepairGrid(untouched, 0, nullptr));
    EXPECT_EQ(untouched, ambiguous);

    Grid repaired = ambiguous;
    // No real count is -1, so the check below also proves that the repair wrote the value.
    int flips = -1;
    ASSERT_TRUE(RepairGrid(repaired, 1, &flips));
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(Assess(repaired).lineSolvable);
    int changed = 0;
    // Differing cells are counted separately from the reported number, so a wrong report or an
    // extra change shows up.
    for (std::size_t i = 0; i < repaired.cells.size(); ++i)
        changed += repaired.cells[i] != ambiguous.cells[i];
    EXPECT_EQ(changed, 1);
}

TEST(RepairGrid, LeavesALineSolvableGridAlone) {
    Grid grid = GridFromRows({"#####", "#.#.#", "#####", "#.#.#", "#####"});
    const Grid before = grid;
    int flips = -1;
    // Three flips are allowed, yet none may be spent on a grid that line solving already finishes.
    ASSERT_TRUE(RepairGrid(grid, 3, &flips));
    EXPECT_EQ(flips, 0);
    EXPECT_EQ(grid, before);
}

// Gives a test a rule file on disk and removes it afterwards, even when an assertion ended the
// test early.
class CurationFile : public ::testing::Test {
  protected:
    std::string Write(const std::string& text) {
        // The running test's line number goes into the name, so tests in this file do not share a
        // path. Two calls within one test do: the second replaces the first file's text, so
        // reading has to be finished before writing again.
        path_ = (std::filesystem::temp_directory_path() /
                 ("levelgen-curation-" +
                  std::to_string(::testing::UnitTest::GetInstance()->current_test_info()->line())))
                    .string();
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the caller gets the path.
        std::ofstream(path_) << text;
        return path_;
    }
    void TearDown() override {
        // The path stays empty in a test that never called Write, and then there is nothing to
        // remove.
        if (!path_.empty()) std::filesystem::remove(path_);
    }
    std::string path_;
};

Emoji Named(const char* unified, const char* name, const char* category = "Objects",
            const char* subcategory = "tool") {
    Emoji e;
    e.unified = unified;
    e.name = name;
    e.category = category;
    e.subcategory = subcategory;
    // A recognisable starting value, so a rename that did nothing would be noticed.
    e.nameEn = "old";
    return e;
}

TEST_F(CurationFile, AppliesRejectsKeepsVariantsAndNames) {
    const Curation curation =
        ReadCuration(Write("# comment\n"
                           "reject-category Flags\n"
                           "reject-subcategory heart\n"
                           "keep 2764-FE0F\n"
                           "reject-name CLOCK FACE\n"
                           "reject 1F528 looks like a blob\n"
                           "variant 1F600 15 thick\n"
                           "variant 1F600 * filled\n"
                           "name 1F600 en Happy face  # trailing comment\n"));
    EXPECT_TRUE(curation.Rejects(Named("1F1EB-1F1F7", "France Flag", "Flags", "country-flag")));
    EXPECT_TRUE(curation.Rejects(Named("1F49A", "GREEN HEART", "Smileys", "heart")));
    // This one has the rejected subcategory too, but its keep rule wins over the wider reject.
    EXPECT_FALSE(curation.Rejects(Named("2764-FE0F", "HEAVY BLACK HEART", "Smileys", "heart")));
    EXPECT_TRUE(curation.Rejects(Named("1F550", "CLOCK FACE ONE OCLOCK")));
    // The rule's whole phrase has to match: sharing only the word CLOCK is not enough.
    EXPECT_FALSE(curation.Rejects(Named("23F0", "ALARM CLOCK")));
    EXPECT_TRUE(curation.Rejects(Named("1F528", "HAMMER")));
    ASSERT_NE(curation.ForcedVariant("1F600", 15), nullptr);
    EXPECT_EQ(*curation.ForcedVariant("1F600", 15), VariantKind::Thick);
    // Side 20 has no rule of its own and falls back to the * rule, while side 15 above takes its
    // exact rule although the * rule comes later in the file.
    EXPECT_EQ(*curation.ForcedVariant("1F600", 20), VariantKind::Filled);
    EXPECT_EQ(curation.ForcedVariant("1F601", 10), nullptr);
    Emoji face = Named("1F600", "GRINNING FACE");
    curation.Rename(face);
    // The name ends before the trailing comment, and the blanks in front of the # are dropped with
    // it.
    EXPECT_EQ(face.nameEn, "Happy face");
}

TEST_F(CurationFile, NamesTheLineOfARuleItDoesNotKnow) {
    const std::string path = Write("reject-category Flags\nrejekt 1F600\n");
    try {
        ReadCuration(path);
        FAIL() << "expected an error";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(path + ":2:"), std::string::npos) << error.what();
    }
    // Both rules start with a known word and fail on an argument: a variant kind and a language
    // that the reader does not accept.
    EXPECT_THROW(ReadCuration(Write("variant 1F600 10 sideways\n")), std::runtime_error);
    EXPECT_THROW(ReadCuration(Write("name 1F600 fr Visage\n")), std::runtime_error);
}

using GridEditsFile = CurationFile;

TEST_F(GridEditsFile, ReadsGridsAndDrops) {
    std::string text =
        "# hand corrections\ndrop 1F600 15\ndrop 1F601 *  # every side\n"
        "grid 1F602 10\n";
    // The first row begins with #, which opens a comment elsewhere in the file. Inside a grid
    // block it has to be read as a filled cell.
    for (int r = 0; r < 10; ++r) text += r == 0 ? "#.........\n" : "..........\n";
    const GridEdits edits = ReadGridEdits(Write(text));
    EXPECT_TRUE(edits.Drops("1F600", 15));
    EXPECT_FALSE(edits.Drops("1F600", 10));
    EXPECT_TRUE(edits.Drops("1F601", 20));
    EXPECT_FALSE(edits.Drops("1F602", 10));
    const GridEdits::Drawn* drawn = edits.GridFor("1F602", 10);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->grid.n, 10);
    EXPECT_EQ(drawn->grid.Filled(), 1);
    EXPECT_EQ(drawn->grid.At(0, 0), 1);
    // The place kept with a drawn grid is its header, the fourth line, after the comment and the
    // two drops.
    EXPECT_NE(drawn->where.find(":4"), std::string::npos) << drawn->where;
    EXPECT_EQ(edits.GridFor("1F602", 15), nullptr);
}

TEST_F(GridEditsFile, NamesTheLineOfWhatItCannotRead) {
    const std::string row10 = "..........\n";
    std::string nineRows, shortRow = "grid 1F600 10\n";
    for (int r = 0; r < 9; ++r) nineRows += row10;
    for (int r = 0; r < 10; ++r) shortRow += r == 3 ? ".........\n" : row10;
    struct Case {
        const char* what;
        std::string text;
        int line;
    };
    // A grid that ends early is reported at the last line present: one header and nine rows make
    // 10. The x row has the right length, so only its characters can be at fault, and a repeated
    // drop is blamed on the second one.
    const std::vector<Case> cases = {
        {"an unknown rule", "# ok\nredraw 1F600 10\n", 2},
        {"a side the game has no tier for", "drop 1F600 12\n", 1},
        {"a missing side", "drop 1F600\n", 1},
        {"a grid that ends early", "grid 1F600 10\n" + nineRows, 10},
        {"a short grid line", shortRow, 5},
        {"other characters than # and .", "grid 1F600 10\nxxxxxxxxxx\n", 2},
        {"a second drop", "drop 1F600 10\ndrop 1F600 10\n", 2},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.text);
        try {
            ReadGridEdits(path);
            // Unlike FAIL, this records the failure without leaving the test, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": expected an error";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find(path + ":" + std::to_string(c.line) + ":"),
                      std::string::npos)
                << c.what << ": " << error.what();
        }
    }
}

// Two emoji count as the same subject as soon as one key is shared; the full key lists need not
// agree.
bool SameSubject(const Emoji& a, const Emoji& b) {
    for (const std::string& key : SubjectsOf(a)) {
        const auto other = SubjectsOf(b);
        if (std::find(other.begin(), other.end(), key) != other.end()) return true;
    }
    return false;
}

TEST(SubjectsOf, IgnoreColourAndWhoDoesIt) {
    EXPECT_TRUE(SameSubject(Named("1F3C3-200D-2642-FE0F", "MAN RUNNING"),
                            Named("1F3C3-200D-2640-FE0F", "WOMAN RUNNING")));
    // The code points differ, so the match has to come from the names once the colour is left out.
    EXPECT_TRUE(SameSubject(Named("1F34E", "RED APPLE"), Named("1F34F", "GREEN APPLE")));
    EXPECT_TRUE(SameSubject(Named("1F436", "DOG FACE"), Named("1F415", "DOG")));
    // Here the names differ even without WOMAN, and the shared code point 1F6B5 has to make the
    // match.
    EXPECT_TRUE(SameSubject(Named("1F6B5", "MOUNTAIN BICYCLIST"),
                            Named("1F6B5-200D-2640-FE0F", "WOMAN MOUNTAIN BIKING")));
    EXPECT_TRUE(
        SameSubject(Named("1F468-200D-1F373", "MAN COOK"), Named("1F9D1-200D-1F373", "COOK")));
    EXPECT_FALSE(SameSubject(Named("1F415", "DOG"), Named("1F408", "CAT")));
    // A word or a code point that only tells who does it still names a subject on its own.
    EXPECT_FALSE(SameSubject(Named("1F468", "MAN"), Named("1F469", "WOMAN")));
}

// Equal as seen: the same alpha everywhere and the same colour where anything shows.
void ExpectSamePicture(const Image& actual, const Image& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x) {
            const std::uint8_t* a = actual.At(x, y);
            const std::uint8_t* e = expected.At(x, y);
            ASSERT_EQ(a[3], e[3]) << x << "," << y;
            // Colour under zero alpha cannot be seen, and a palette may store it differently, so
            // only the alpha has to agree there.
            if (e[3] == 0) continue;
            for (int c = 0; c < 3; ++c) ASSERT_EQ(a[c], e[c]) << x << "," << y;
        }
}

TEST(WritePng, PrefersAPaletteWhenItLooksTheSameAndRoundTrips) {
    const std::string path =
        (std::filesystem::temp_directory_path() / "levelgen-palette-test.png").string();
    Image flat(64, 64);
    Paint(flat, 8, 8, 40, 40, 0xE5, 0x39, 0x35);
    Paint(flat, 30, 30, 60, 60, 0x1E, 0x88, 0xE5);
    // The picture needs three entries, red, blue and transparent, so a palette has to be chosen;
    // true reports that choice.
    ASSERT_TRUE(WritePngPreferPalette(path, flat, 1.0));
    ExpectSamePicture(ReadPng(path), flat);

    // Far more colours than a palette holds: kept as RGBA when no error is allowed.
    Image gradient(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            std::uint8_t* p = gradient.At(x, y);
            // Red and green together encode the pixel's position, which gives 1024 distinct
            // colours against the 256 a PNG palette can hold. The largest value, 31 * 8 = 248,
            // still fits a byte.
            p[0] = static_cast<std::uint8_t>(x * 8), p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = static_cast<std::uint8_t>((x * y) & 0xFF), p[3] = 255;
        }
    // False means that no palette was used, not that writing failed: the file is still there and
    // has to read back exactly.
    EXPECT_FALSE(WritePngPreferPalette(path, gradient, 0.0));
    ExpectSamePicture(ReadPng(path), gradient);
    std::filesystem::remove(path);
    EXPECT_THROW(ReadPng(path), std::runtime_error);
}

}  // namespace
}  // namespace levelgen
