/*
 * Takes puzzle texts through the whole path from file to game: ReadPuzzleText turns a .nin, .non
 * or XML text into clues and an optional goal, CheckPuzzle decides whether they can be played and
 * finds the answer, and BuildFileGame makes the GameData. One small picture written in three
 * formats checks that the readers agree. Broken texts and unsuitable puzzles must give a reason
 * that names the fault. The last test sends a folder of real puzzles through the same steps and
 * skips itself if the folder is absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/LineRuns.h"
#include "model/puzzlefile/PuzzleCheck.h"
#include "model/puzzlefile/PuzzleText.h"
#include "model/solver/Solver.h"

namespace model::puzzlefile {
namespace {

// The same 5 x 5 picture (a plus with a corner) in each format.
const char* const kNin = "5 5\n1 1\n1\n5\n1\n1\n1 1\n1\n5\n1\n1\n";
// The goal lists the 25 cells row by row: 10100, 00100, 11111, 00100, 00100. Runs are parted by
// commas here, and by spaces in the .nin text.
const char* const kNon =
    "title \"plus\"\nwidth 5\nheight 5\n\nrows\n1,1\n1\n5\n1\n1\n\ncolumns\n1,1\n1\n5\n1\n1\n"
    "\ngoal \"1010000100111110010000100\"\n";
// The columns come before the rows, so the reader must go by the type attribute and not by order.
// The comment contains a <line> that must not count as a clue line, and the bars only frame the
// rows of the image.
const char* const kXml = R"(<?xml version="1.0"?>
<!DOCTYPE pbn SYSTEM "http://example.invalid/pbn.dtd">
<puzzleset><puzzle type="grid" defaultcolor="black">
<title>plus</title>
<color name="white" char=".">fff</color><color name="black" char="X">000</color>
<clues type="columns">
<line><count>1</count><count>1</count></line><line><count>1</count></line>
<line><count>5</count></line><line><count>1</count></line><line><count>1</count></line>
</clues>
<clues type="rows">
<line><count>1</count><count>1</count></line><line><count>1</count></line>
<line><count>5</count></line><line><count>1</count></line><line><count>1</count></line>
</clues>
<!-- a comment <line> -->
<solution type="goal"><image>
|X.X..|
|..X..|
|XXXXX|
|..X..|
|..X..|
</image></solution>
</puzzle></puzzleset>
)";

// The expected picture, from which the expected clues are computed, so they are not written out a
// second time.
const solver::CellGrid kPlus = solver::GridFromText({"#.#..", "..#..", "#####", "..#..", "..#.."});

// One text with the name it is read under. hasGoal tells whether the text carries a solution.
struct Reading {
    const char* name;
    std::string text;
    const char* fileName;
    bool hasGoal;
};

class ReadsEachFormat : public testing::TestWithParam<Reading> {};

// Compares the clues read from each text with those derived from kPlus, so every format is held to
// the same result.
TEST_P(ReadsEachFormat, CluesAndGoalOfThePicture) {
    std::string problem;
    const auto read = ReadPuzzleText(GetParam().text, GetParam().fileName, problem);
    ASSERT_TRUE(read) << problem;
    EXPECT_EQ(read->puzzle.rows, solver::PuzzleFromGrid(kPlus).rows);
    EXPECT_EQ(read->puzzle.columns, solver::PuzzleFromGrid(kPlus).columns);
    // Checked in both directions: a goal in the text must be found, and a .nin text, which has
    // none here, must not yield one.
    ASSERT_EQ(read->goal.has_value(), GetParam().hasGoal);
    if (read->goal) {
        EXPECT_EQ(*read->goal, kPlus);
    }
}

// "a.NON" shows that the case of the extension does not matter, and "puzzle.txt" that an
// unfamiliar extension falls back on the text's look. The last entry adds a comment line and CRLF
// line ends. The names become gtest test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formats, ReadsEachFormat,
                         testing::Values(Reading{"nin", kNin, "a.nin", false},
                                         Reading{"non", kNon, "a.NON", true},
                                         Reading{"xml", kXml, "a.xml", true},
                                         // without a telling extension the text's look decides
                                         Reading{"nin_unnamed", kNin, "a", false},
                                         Reading{"non_unnamed", kNon, "puzzle.txt", true},
                                         Reading{"xml_unnamed", kXml, "", true},
                                         Reading{"nin_crlf_comment",
                                                 "# made by hand\r\n5 5\r\n1 1\r\n1\r\n5\r\n1\r\n1"
                                                 "\r\n1 1\r\n1\r\n5\r\n1\r\n1\r\n",
                                                 "a.nin", false}),
                         [](const auto& info) { return info.param.name; });

// A text that must be refused, with a fragment that its reason has to contain.
struct BadFile {
    const char* name;
    std::string text;
    const char* fileName;
    const char* problemPart;  // the reason must name this
};

class RefusesBrokenFiles : public testing::TestWithParam<BadFile> {};

// The message is printed on failure, since a refusal for the wrong reason is as much a failure
// here as an accepted text.
TEST_P(RefusesBrokenFiles, WithAReason) {
    std::string problem;
    EXPECT_FALSE(ReadPuzzleText(GetParam().text, GetParam().fileName, problem));
    EXPECT_NE(problem.find(GetParam().problemPart), std::string::npos) << problem;
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusesBrokenFiles,
    testing::Values(
        BadFile{"empty", "", "a.nin", "empty"},
        BadFile{"oversized", std::string(kMaxTextBytes + 1, ' '), "a.non", "larger than"},
        BadFile{"nin_no_size", "five five\n", "a.nin", "first line"},
        BadFile{"nin_too_large", "500 5\n", "a.nin", "width must be 1..100"},
        BadFile{"nin_missing_lines", "2 2\n1\n1\n1\n", "a.nin", "needs 4 clue lines"},
        BadFile{"nin_letters", "2 2\n1\nx\n1\n1\n", "a.nin", "row 2"},
        BadFile{"nin_zero_among_runs", "2 2\n1 0\n1\n1\n1\n", "a.nin", "mixes 0"},
        BadFile{"nin_run_too_long", "2 2\n3\n1\n1\n1\n", "a.nin", "row 1 (3) needs 3 cells"},
        BadFile{"nin_runs_overflow", "3 1\n1 1 1\n1\n0\n1\n", "a.nin", "row 1 (1,1,1) needs 5"},
        BadFile{"nin_huge_number", "2 2\n99999999999\n1\n1\n1\n", "a.nin", "not a clue"},
        BadFile{"non_clues_before_size", "rows\n1\n", "a.non", "must come before"},
        BadFile{"non_ends_early", "width 2\nheight 2\nrows\n1\n", "a.non", "ends before"},
        BadFile{"non_no_columns", "width 1\nheight 1\nrows\n1\n", "a.non", "both rows"},
        BadFile{"non_short_goal", "width 1\nheight 1\nrows\n1\ncolumns\n1\ngoal 10\n", "a.non",
                "goal has 2 cells"},
        BadFile{"non_goal_letters", "width 1\nheight 1\nrows\n1\ncolumns\n1\ngoal x\n", "a.non",
                "only 0 and 1"},
        BadFile{"xml_colour",
                "<puzzleset><puzzle><clues type=\"rows\"><line><count color=\"red\">"
                "1</count></line></clues></puzzle></puzzleset>",
                "a.xml", "colour"},
        BadFile{"xml_no_columns", "<puzzle><clues type=\"rows\"><line/></clues></puzzle>", "a.xml",
                "no <puzzle>"},
        BadFile{"xml_unclosed", "<puzzleset><puzzle><clues type=\"rows\"", "a.xml", "ends inside"},
        BadFile{"xml_zero_run",
                "<puzzle><clues type=\"rows\"><line><count>0</count></line></clues>"
                "<clues type=\"columns\"><line/></clues></puzzle>",
                "a.xml", "not a run"}),
    [](const auto& info) { return info.param.name; });

// Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
// After a failed read the caller gets an empty PuzzleText, and the test is already marked as
// failed.
PuzzleText Read(const std::string& nin) {
    std::string problem;
    auto read = ReadNin(nin, problem);
    EXPECT_TRUE(read) << problem;
    return read.value_or(PuzzleText{});
}

// Each supported side selects a tier by itself: side 10 gives Easy, although the catalogue also
// has Mid records of that side.
TEST(CheckPuzzle, PlaysEachBoardSideOnItsTier) {
    for (const auto& [side, tier] : std::vector<std::pair<int, GameType>>{{5, GameType::Begin},
                                                                          {10, GameType::Easy},
                                                                          {15, GameType::Hard},
                                                                          {20, GameType::Expert}}) {
        std::string nin = std::to_string(side) + " " + std::to_string(side) + "\n";
        // There are side row clues and side column clues, each one run of full length. That forces
        // every cell to be filled, so the solution is unique and no warning may appear.
        for (int i = 0; i < 2 * side; ++i) nin += std::to_string(side) + "\n";
        const PuzzleVerdict verdict = CheckPuzzle(Read(nin));
        ASSERT_TRUE(verdict.playable) << side << ": " << verdict.problem;
        EXPECT_EQ(verdict.tier, tier);
        EXPECT_TRUE(verdict.warning.empty()) << verdict.warning;
        const GameData game = BuildFileGame(verdict);
        EXPECT_EQ(game._size, side);
        EXPECT_EQ(game._gameType, tier);
        EXPECT_EQ(game._v_num, std::vector<std::string>(side, std::to_string(side)));
        EXPECT_EQ(game._h_num, game._v_num);
        EXPECT_EQ(game._answer, Grid<bool>(side, true));
        // The second grid has the size of the answer but starts with no cell filled.
        EXPECT_EQ(game._answer_our, Grid<bool>(side, false));
    }
}

TEST(CheckPuzzle, RefusesOtherSizesNamingTheBoardSides) {
    // The second text is 5 wide and 4 high, so it has 4 row and 5 column clues. The clues in both
    // texts are consistent, which leaves the size as the only ground for refusal.
    for (const char* nin : {"3 3\n1\n1\n1\n1\n1\n1\n", "5 4\n1\n1\n1\n1\n1\n1\n1\n1\n0\n"}) {
        const PuzzleVerdict verdict = CheckPuzzle(Read(nin));
        EXPECT_FALSE(verdict.playable);
        EXPECT_NE(verdict.problem.find("square puzzles of side 5, 10, 15 or 20"), std::string::npos)
            << verdict.problem;
    }
}

TEST(CheckPuzzle, NamesTheLinesThatContradict) {
    // Row totals and column totals agree (5 each), but row 1 needs all five cells while
    // column 1 is empty.
    const PuzzleVerdict lines = CheckPuzzle(Read("5 5\n5\n0\n0\n0\n0\n0\n2\n1\n1\n1\n"));
    EXPECT_FALSE(lines.playable);
    EXPECT_NE(lines.problem.find("contradict"), std::string::npos) << lines.problem;
    EXPECT_NE(lines.problem.find("row 1"), std::string::npos) << lines.problem;
    EXPECT_NE(lines.problem.find("column 1"), std::string::npos) << lines.problem;
    // The empty rows agree with the empty column: only the full row is named against it.
    EXPECT_EQ(lines.problem.find("row 2"), std::string::npos) << lines.problem;

    // Row 1 fills 5 cells, while the columns 1,1,1,1,0 fill 4. Unequal totals rule out any
    // solution and get a message of their own, with no lines named.
    const PuzzleVerdict totals = CheckPuzzle(Read("5 5\n5\n0\n0\n0\n0\n1\n1\n1\n1\n0\n"));
    EXPECT_FALSE(totals.playable);
    EXPECT_NE(totals.problem.find("rows fill 5 cells, the columns 4"), std::string::npos)
        << totals.problem;
}

TEST(CheckPuzzle, WarnsOfSeveralSolutionsAndPlaysTheGoalWhenGiven) {
    // Two diagonals satisfy every line: 1 in each row and column of a 5 x 5 would be many;
    // a 2 x 2 checker inside an otherwise empty grid has exactly two.
    const std::string twoWays = "5 5\n1\n1\n0\n0\n0\n1\n1\n0\n0\n0\n";
    const PuzzleVerdict open = CheckPuzzle(Read(twoWays));
    ASSERT_TRUE(open.playable) << open.problem;
    EXPECT_NE(open.warning.find("more than one solution"), std::string::npos);
    // Either diagonal is a right answer, so the test asks only that the chosen grid fits the clues
    // and does not fix which one it is.
    EXPECT_TRUE(solver::IsSolution(Read(twoWays).puzzle, open.answer));

    PuzzleText withGoal = Read(twoWays);
    // This is the diagonal from row 1, column 2 to row 2, column 1. A goal that fits the clues
    // becomes the answer, but the warning remains because the clues still allow the other
    // diagonal.
    withGoal.goal = solver::GridFromText({".#...", "#....", ".....", ".....", "....."});
    const PuzzleVerdict goal = CheckPuzzle(withGoal);
    ASSERT_TRUE(goal.playable) << goal.problem;
    EXPECT_EQ(goal.answer, *withGoal.goal);
    EXPECT_NE(goal.warning.find("file's goal"), std::string::npos) << goal.warning;
}

TEST(CheckPuzzle, RefusesAGoalThatIsNotASolutionNamingItsLines) {
    std::string problem;
    PuzzleText text = *ReadNon(kNon, problem);
    // At counts from 0, the message from 1: cell (4, 2) is reported as row 5, column 3. Emptying
    // it leaves row 5 without its run of 1 and cuts the run of 5 in column 3 to 4.
    text.goal->At(4, 2) = solver::Cell::Empty;
    const PuzzleVerdict verdict = CheckPuzzle(text);
    EXPECT_FALSE(verdict.playable);
    EXPECT_NE(verdict.problem.find("goal does not match its clues in row 5, column 3"),
              std::string::npos)
        << verdict.problem;
}

// Looks for the shared folder one and then two levels above the source directory. An empty path
// means that neither place has it.
std::filesystem::path BenchPuzzles() {
    for (const char* relative :
         {"/../shared/bench-data/nonograms", "/../../shared/bench-data/nonograms"}) {
        const std::filesystem::path candidate = std::string(NONOGRAM_SOURCE_DIR) + relative;
        if (std::filesystem::is_directory(candidate)) return candidate;
    }
    return {};
}

// The collection's square puzzles of a board's side open; every other one is refused by its
// size, none for a reason of its clues.
TEST(PuzzleFolder, BoardSizedPuzzlesOpenAndTheOthersAreRefusedBySize) {
    const std::filesystem::path folder = BenchPuzzles();
    // The folder is optional, so its absence skips the test and does not fail it.
    if (folder.empty()) GTEST_SKIP() << "the benchmark puzzle folder is not on this machine";
    int opened = 0, refused = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".nin") continue;
        // Binary mode hands the reader the bytes as they are, line ends included, on every
        // platform.
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string problem;
        const auto read = ReadPuzzleText(text.str(), entry.path().filename().string(), problem);
        // An unreadable text counts as refused but takes no part in the size checks, since it
        // gives no width or height.
        if (!read) {  // data142 repeats itself with lines run together
            ++refused;
            continue;
        }
        const int side = read->puzzle.Width();
        // Playable size means square and of a side that has a tier. TierOfSide returns Defaut for
        // other sides.
        const bool boardSized =
            side == read->puzzle.Height() && TierOfSide(side) != GameType::Defaut;
        const PuzzleVerdict verdict = CheckPuzzle(*read);
        EXPECT_EQ(verdict.playable, boardSized) << entry.path() << ": " << verdict.problem;
        if (verdict.playable) {
            EXPECT_TRUE(solver::IsSolution(read->puzzle, verdict.answer)) << entry.path();
            const GameData game = BuildFileGame(verdict);
            for (int r = 0; r < side; ++r) {
                // Parsing the game's clue text must give back the runs that were read, so nothing
                // is lost when runs become display strings.
                EXPECT_EQ(ParseClueText(game._v_num[r]), read->puzzle.rows[r]) << entry.path();
            }
            ++opened;
        } else {
            EXPECT_NE(verdict.problem.find("square puzzles of side"), std::string::npos)
                << entry.path() << ": " << verdict.problem;
            ++refused;
        }
    }
    // 3 of side 10, 5 of 15 and 19 of 20 in the collection as it is kept.
    EXPECT_EQ(opened, 27);
    // Includes the unreadable text as well as the wrong sizes. With the 27 opened this accounts
    // for 151 .nin files, so both totals must be updated when the collection changes.
    EXPECT_EQ(refused, 124);
}

}  // namespace
}  // namespace model::puzzlefile
