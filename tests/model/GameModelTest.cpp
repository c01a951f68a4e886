/*
 * Follows one small level through the game model: its clues are derived from the cells and
 * checked, the solver confirms them, a game record is built, marked, judged, cleared and checked
 * for damage. The tests start from the same 5 by 5 sample, so changing its cells or clues affects
 * nearly all of them. ApplyMark is the step that ties the parts together, since it changes the
 * marks and also lists finished lines, and JudgeGameDone relies on those lists.
 */
#include <gtest/gtest.h>

#include "model/GameBuilder.h"
#include "model/GameDataCheck.h"
#include "model/LineRuns.h"
#include "model/MarkRules.h"
#include "model/StaticData.h"
#include "model/solver/Solver.h"

namespace model {
namespace {

// Rows: 2,1 / "" / 5 / 1,2 / 1,1. Columns: 1,1,1 / 1,2 / 1 / 1,2 / 3.
LevelInfo SampleLevel() {
    LevelInfo info;
    info._gameType = GameType::Begin;
    info.numX = 4;
    info.levelSize = 5;
    info.textureId = 7;
    // The cells lie row by row, five to a row: 1,1,0,1,0, then an empty row, a full one, 0,1,0,1,1
    // and 1,0,0,0,1.
    info.blocksData = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 1};
    // v_num_s holds the clues of the rows and h_num_s those of the columns. A row without filled
    // cells has an empty text, not "0".
    info.v_num_s = {"2,1", "", "5", "1,2", "1,1"};
    info.h_num_s = {"1,1,1", "1,2", "1", "1,2", "3"};
    return info;
}

TEST(LineRuns, SampleLevelCluesAndRuns) {
    const LevelInfo info = SampleLevel();
    const Grid<bool> solution = TwoToBool(OneToTwo_ten(info.blocksData, GameType::Begin));
    EXPECT_EQ(RowClueTexts(solution), info.v_num_s);
    EXPECT_EQ(ColumnClueTexts(solution), info.h_num_s);

    const auto rows = ReadTestArr_V(solution);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_TRUE(rows[1].empty());
    // Runs are numbered from 0 along the line. Row 0 is 1,1,0,1,0, so run 0 covers columns 0 and
    // 1, and run 1 is column 3 alone.
    EXPECT_EQ(rows[0].at(0), (std::vector<Coords>{{0, 0}, {0, 1}}));
    EXPECT_EQ(rows[0].at(1), (std::vector<Coords>{{0, 3}}));
    // A run that reaches the end of its line is closed by the end: row 3 is 0,1,0,1,1.
    EXPECT_EQ(rows[3], (LineRunMap{{0, {{3, 1}}}, {1, {{3, 3}, {3, 4}}}}));

    const auto columns = ReadTestArr_H(solution);
    ASSERT_EQ(columns.size(), 5u);
    // Coordinates stay in row, column order for column runs too: column 4 is filled in rows 2 to
    // 4.
    EXPECT_EQ(columns[4], (LineRunMap{{0, {{2, 4}, {3, 4}, {4, 4}}}}));
    EXPECT_EQ(columns[0].size(), 3u);
    EXPECT_EQ(CheckLevelInfo(info, GameType::Begin), "");
}

TEST(LineRuns, FullLineOfTheLargestTier) {
    Grid<bool> solution(20, false);
    // Only the last row is filled, so the row gives a two-digit clue, and each column has a single
    // run that is closed by the end of the line.
    for (int c = 0; c < 20; ++c) solution.Set(19, c, true);
    EXPECT_EQ(RowClueTexts(solution)[19], "20");
    EXPECT_EQ(ColumnClueTexts(solution)[0], "1");
}

TEST(LineRuns, ParseClueText) {
    // An empty text is a valid clue without runs, which is different from the missing value
    // returned for a malformed text.
    EXPECT_EQ(ParseClueText(""), solver::Clue{});
    EXPECT_EQ(ParseClueText("15"), (solver::Clue{15}));
    EXPECT_EQ(ParseClueText("2,1,10"), (solver::Clue{2, 1, 10}));
    // The format is strict: zeros, leading zeros, spaces, signs and stray commas are refused, so a
    // clue has exactly one spelling.
    for (const char* bad : {",", "1,", ",1", "1,,2", "0", "1,0", "01", "1 2", "1, 2", "-1", "a"}) {
        EXPECT_FALSE(ParseClueText(bad)) << bad;
    }
}

TEST(LineRuns, CheckLevelInfoNamesTheFault) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*spoil)(LevelInfo&);
        const char* expected;  // start of the message
    };
    const Case cases[] = {
        {"short cells", [](LevelInfo& i) { i.blocksData.resize(24); }, "blocksData holds 24"},
        {"missing row clue", [](LevelInfo& i) { i.v_num_s.pop_back(); }, "clue counts"},
        {"wrong row clue", [](LevelInfo& i) { i.v_num_s[2] = "4"; }, "row 2 clue"},
        {"wrong column clue", [](LevelInfo& i) { i.h_num_s[4] = "1,2"; }, "column 4 clue"},
        {"spaced clue", [](LevelInfo& i) { i.v_num_s[0] = "2, 1"; }, "row 0 clue"},
        {"numX", [](LevelInfo& i) { i.numX = 11; }, "numX"},
    };
    for (const Case& c : cases) {
        LevelInfo info = SampleLevel();
        c.spoil(info);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the message free to change.
        EXPECT_EQ(CheckLevelInfo(info, GameType::Begin).rfind(c.expected, 0), 0u)
            << c.what << ": " << CheckLevelInfo(info, GameType::Begin);
    }
    EXPECT_NE(CheckLevelInfo(SampleLevel(), GameType::Level), "");
    // Extra values beyond n x n are ignored, and 2 counts as empty.
    LevelInfo extra = SampleLevel();
    // Index 2 is row 0, column 2, empty in the sample, so turning its 0 into a 2 must leave the
    // clues right.
    extra.blocksData[2] = 2;
    extra.blocksData.insert(extra.blocksData.end(), {1, 1, 1});
    EXPECT_EQ(CheckLevelInfo(extra, GameType::Begin), "");
}

TEST(LineRuns, LevelAsSolverPuzzle) {
    const LevelInfo info = SampleLevel();
    const auto puzzle = PuzzleOfLevel(info);
    ASSERT_TRUE(puzzle);
    const solver::SolveReport report = solver::Solve(*puzzle);
    // Exactly one solution is required before comparing, as the clues must lead to the level's own
    // cells and to nothing else.
    ASSERT_EQ(report.solutions, 1);
    EXPECT_EQ(report.solution, SolutionOfLevel(info, GameType::Begin));
    LevelInfo bad = info;
    bad.h_num_s[0] = "x";
    // One unreadable clue is enough for no puzzle to be made.
    EXPECT_FALSE(PuzzleOfLevel(bad));
}

TEST(StaticData, Tables) {
    EXPECT_EQ(StaticData::_justNow_game_data(), "_justNow_game_data");
    EXPECT_EQ(StaticData::gameMode().at(GameType::Mid), "Mid");
    EXPECT_EQ(StaticData::gameMode().at(GameType::Daily), "专家");
    // These are last indices, not counts: 9 stands for the ten entries 0 to 9.
    EXPECT_EQ(StaticData::gameMode_maxNum().at(GameType::Begin), 9);
    EXPECT_EQ(StaticData::gameMode_maxNum().at(GameType::Expert), 99);
    EXPECT_EQ(StaticData::gameMode_maxNum().size(), 7u);
    // Pairs of a type's number and its side. Numbers outside the table, such as -7 and 99, fall
    // back to 10.
    const std::pair<int, int> sides[] = {{-1, 10}, {0, 5},  {1, 10}, {2, 10},  {3, 15},
                                         {4, 20},  {5, 10}, {6, 10}, {-7, 10}, {99, 10}};
    for (auto [type, side] : sides)
        EXPECT_EQ(SideLength(static_cast<GameType>(type)), side) << type;
}

TEST(GameBuilder, FreshRecord) {
    const GameData data = BuildGameData(GameType::Begin, SampleLevel());
    EXPECT_EQ(data._size, 5);
    EXPECT_EQ(data.life, 3);
    EXPECT_EQ(data.gameTime, 0.0f);
    EXPECT_EQ(data.textureId, 7);
    EXPECT_EQ(data.numX, 4);
    EXPECT_EQ(data._gameType, GameType::Begin);
    // The second type is not a copy of the first: a Begin level is recorded here as Easy.
    EXPECT_EQ(data._gameType2, GameType::Easy);
    EXPECT_EQ(data._v_num, SampleLevel().v_num_s);
    EXPECT_EQ(data._h_num, SampleLevel().h_num_s);
    // The names differ by one letter: _v_num holds the row clues, while _v_nums lists the rows
    // finished so far and starts empty.
    EXPECT_TRUE(data._v_nums.empty());
    EXPECT_TRUE(data._h_nums.empty());
    EXPECT_EQ(data._blockTypes, Grid<BlockType>(5, BlockType::Empty));
    EXPECT_EQ(data._answer_our, Grid<bool>(5, false));
    EXPECT_TRUE(data._answer.At(0, 0));
    EXPECT_FALSE(data._answer.At(0, 2));
    EXPECT_TRUE(data._answer.At(4, 4));
}

TEST(GameBuilder, SideComesFromTheTier) {
    LevelInfo info;
    // This size is deliberately at odds with the tiers used below and must have no influence on
    // the result.
    info.levelSize = 5;
    info.blocksData.assign(400, 1);
    // On a board 15 wide, index 15 is row 1, column 0, the cell checked below. A wrong width would
    // put the gap elsewhere.
    info.blocksData[15] = 2;  // a 2 is empty
    const GameData hard = BuildGameData(GameType::Hard, info);
    EXPECT_EQ(hard._size, 15);
    EXPECT_EQ(hard._answer.Size(), 15);
    EXPECT_FALSE(hard._answer.At(1, 0));
    EXPECT_TRUE(hard._answer.At(0, 14));
    EXPECT_EQ(BuildGameData(GameType::Daily, info)._size, 10);
    EXPECT_EQ(BuildGameData(GameType::Defaut, info)._size, 10);
    // Too few cells: the missing ones are empty.
    info.blocksData.resize(3);
    // Indices 0 to 2 are left, so (0, 2) is still filled and (0, 3) is the first cell to count as
    // empty.
    const GameData shortOne = BuildGameData(GameType::Begin, info);
    EXPECT_TRUE(shortOne._answer.At(0, 2));
    EXPECT_FALSE(shortOne._answer.At(0, 3));
}

TEST(GameBuilder, NoLevelNoRecord) {
    EXPECT_FALSE(BuildGameData(GameType::Easy, std::optional<LevelInfo>()));
    EXPECT_TRUE(BuildGameData(GameType::Begin, std::optional<LevelInfo>(SampleLevel())));
}

TEST(GameBuilder, ClearKeepsThePuzzleAndResetsProgress) {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    data._gameType2 = GameType::Level;
    ApplyMark(data, BlockType::Black, 2, 0);
    // Row 1 has no filled cells, so this cross finishes it and puts it in _v_nums, giving the
    // clear a list to empty.
    ApplyMark(data, BlockType::X, 1, 1);
    data.life = 1;
    data.gameTime = 42.5f;
    const GameData before = data;
    const auto* answerOur = &data._answer_our;

    GameData& cleared = ClearGameData(data);
    // The record is cleared in place and returned by reference, so no second record comes into
    // being.
    EXPECT_EQ(&cleared, &data);
    EXPECT_EQ(&data._answer_our, answerOur);
    EXPECT_EQ(data._answer_our, Grid<bool>(5, false));
    EXPECT_EQ(data._blockTypes, Grid<BlockType>(5, BlockType::Empty));
    EXPECT_TRUE(data._v_nums.empty());
    EXPECT_TRUE(data._h_nums.empty());
    EXPECT_EQ(data.life, 3);
    EXPECT_EQ(data.gameTime, 0.0f);
    EXPECT_EQ(data._size, before._size);
    EXPECT_EQ(data.textureId, before.textureId);
    EXPECT_EQ(data._answer, before._answer);
    EXPECT_EQ(data._gameType, before._gameType);
    // The mode set above survives, whereas building the record anew would have put it back to
    // Easy.
    EXPECT_EQ(data._gameType2, GameType::Level);
    EXPECT_EQ(data._v_num, before._v_num);
    EXPECT_EQ(data._h_num, before._h_num);
    EXPECT_EQ(data.numX, before.numX);
}

TEST(MarkRules, LastFilledCellFinishesRowAndColumn) {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    // Column 4 is 0,0,1,1,1 and row 4 is 1,0,0,0,1.
    ApplyMark(data, BlockType::Black, 2, 4);
    ApplyMark(data, BlockType::Black, 3, 4);
    // Row 4 still lacks its cell in column 4, so nothing is finished and no crosses appear yet.
    MarkOutcome outcome = ApplyMark(data, BlockType::Black, 4, 0);
    EXPECT_FALSE(outcome.row.finished);
    EXPECT_TRUE(data._answer_our.At(4, 0));
    EXPECT_EQ(data._blockTypes.At(4, 1), BlockType::Empty);

    // This cell is the last one missing in both its row and its column, so a single mark finishes
    // two lines.
    outcome = ApplyMark(data, BlockType::Black, 4, 4);
    EXPECT_TRUE(outcome.row.finished && outcome.row.newlyAdded);
    EXPECT_TRUE(outcome.column.finished && outcome.column.newlyAdded);
    // Crosses filled in for a finished line do not check the lines they cut. Column 4 puts one at
    // (1, 4), yet row 1, which any direct mark would finish, is not listed.
    EXPECT_EQ(data._v_nums, std::vector<int>{4});
    EXPECT_EQ(data._h_nums, std::vector<int>{4});
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(data._blockTypes.At(4, c), BlockType::X);
    EXPECT_EQ(data._blockTypes.At(4, 0), BlockType::Black);
    EXPECT_EQ(data._blockTypes.At(0, 4), BlockType::X);
    EXPECT_EQ(data._blockTypes.At(1, 4), BlockType::X);

    // Another mark in a finished line finishes it again but lists it once.
    outcome = ApplyMark(data, BlockType::X, 4, 2);
    EXPECT_TRUE(outcome.row.finished);
    EXPECT_FALSE(outcome.row.newlyAdded);
    EXPECT_EQ(data._v_nums, std::vector<int>{4});
}

TEST(MarkRules, CrossesPlayNoPartButAnEmptyLineFinishesOnItsFirstMark) {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    // Row 0 is 1,1,0,1,0: crossing its empty cells finishes nothing.
    EXPECT_FALSE(ApplyMark(data, BlockType::X, 0, 2).row.finished);
    EXPECT_FALSE(data._answer_our.At(0, 2));
    // Row 1 has no filled cells, so it already agrees: any mark in it finishes it.
    const MarkOutcome outcome = ApplyMark(data, BlockType::X, 1, 2);
    // The line check compares filled cells only. Row 1 has none in the solution and none marked,
    // so it agrees as soon as it is checked.
    EXPECT_TRUE(outcome.row.newlyAdded);
    EXPECT_EQ(data._v_nums, std::vector<int>{1});
    for (int c = 0; c < 5; ++c) EXPECT_EQ(data._blockTypes.At(1, c), BlockType::X);
}

TEST(MarkRules, GameDoneOnlyWhenEveryLineIsListed) {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    // Every cell carries its mark, but no line check has run.
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Setting the grids directly goes around ApplyMark, so the lists of finished lines
            // stay empty although the marks are complete.
            data._blockTypes.Set(r, c, data._answer.At(r, c) ? BlockType::Black : BlockType::X);
            data._answer_our.Set(r, c, data._answer.At(r, c));
        }
    }
    // The verdict comes from the two lists and not from the cells, so a fully marked board is not
    // done while the lists are short.
    EXPECT_FALSE(JudgeGameDone(data));
    data._v_nums = {0, 1, 2, 3, 4};
    data._h_nums = {0, 1, 2, 3};
    EXPECT_FALSE(JudgeGameDone(data));
    data._h_nums.push_back(4);
    EXPECT_TRUE(JudgeGameDone(data));

    // Played through the rules: filling the solution finishes the game.
    GameData played = BuildGameData(GameType::Begin, SampleLevel());
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 5; ++c) {
            if (played._answer.At(r, c)) ApplyMark(played, BlockType::Black, r, c);
        }
    }
    // Row 1 has no filled cell, so no Black mark ever checks it (the board finishes such
    // lines at the start); one cross does.
    EXPECT_FALSE(JudgeGameDone(played));
    // Rows 0, 2, 3 and 4 are listed. The columns each have a filled cell, so only row 1 is holding
    // the game back.
    EXPECT_EQ(played._v_nums.size(), 4u);
    ApplyMark(played, BlockType::X, 1, 0);
    EXPECT_TRUE(JudgeGameDone(played));
    // The crosses put in when lines finished cover the remaining empty cells, so play ends with
    // the same marks as the grid set by hand.
    EXPECT_EQ(played._blockTypes, data._blockTypes);
}

TEST(MarkRules, CellOutsideTheGridIsRefused) {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    // With a side of 5 the last row is 4, so 5 is the first index past the grid. The next line
    // tries the other end with -1.
    EXPECT_THROW(ApplyMark(data, BlockType::Black, 5, 0), std::out_of_range);
    EXPECT_THROW(ApplyMark(data, BlockType::Black, 0, -1), std::out_of_range);
}

}  // namespace
}  // namespace model

namespace model {
namespace {

// Two levels of checking are told apart: CheckGameData asks whether a record can be used,
// CheckGameDataInvariants whether its marks and lists agree with the solution. Both return an
// empty text when nothing is wrong.
TEST(GameDataCheck, PlayedRecordsAreSoundAndDamageIsNamed) {
    GameData data = BuildGameData(GameType::Begin, SampleLevel());
    ApplyMark(data, BlockType::Black, 2, 0);
    ApplyMark(data, BlockType::X, 1, 0);
    EXPECT_EQ(CheckGameData(data), "");
    EXPECT_EQ(CheckGameDataInvariants(data), "");

    GameData wrongMark = data;
    wrongMark._blockTypes.Set(0, 2, BlockType::Black);  // the solution leaves (0, 2) empty
    EXPECT_EQ(CheckGameData(wrongMark), "");            // still usable
    EXPECT_NE(CheckGameDataInvariants(wrongMark), "");

    GameData unmarkedButListed = data;
    // Column 3 is filled in rows 0, 2 and 3 of the solution, and none of these is marked, so it
    // cannot be finished. The message must name the list at fault.
    unmarkedButListed._h_nums.push_back(3);
    EXPECT_NE(CheckGameDataInvariants(unmarkedButListed).find("_h_nums"), std::string::npos);

    GameData shortClues = data;
    // Four row clues are left for a side of 5, which makes the record unusable and not merely
    // inconsistent.
    shortClues._v_num.pop_back();
    EXPECT_NE(CheckGameData(shortClues), "");
    GameData badMode = data;
    badMode._gameType2 = static_cast<GameType>(9);
    EXPECT_NE(CheckGameData(badMode), "");
}

}  // namespace
}  // namespace model
