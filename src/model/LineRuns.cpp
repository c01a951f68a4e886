/*
 * Turns solution grids into runs of filled cells and clue texts, and parses clue texts back into
 * solver input. One walker serves rows and columns, with a small function mapping a position to
 * its cell. CheckLevelInfo uses this to confirm that a level's authored clues match its cells,
 * while PuzzleOfLevel and SolutionOfLevel convert the clues and the cells separately for the
 * solver.
 */
#include "model/LineRuns.h"

#include "model/GameBuilder.h"
#include "model/StaticData.h"

namespace model {

namespace {

// Walks one line; `cellAt(k)` gives the Coords of its k-th cell.
template <class CellAt>
LineRunMap RunsOfLine(const Grid<bool>& solution, int n, CellAt cellAt) {
    LineRunMap runs;
    int index = 0;
    std::vector<Coords> current;
    for (int k = 0; k < n; ++k) {
        const Coords cell = cellAt(k);
        if (!solution.At(cell.x, cell.y)) continue;
        current.push_back(cell);
        const bool last = k == n - 1;
        // A run closes at the end of the line or before an unfilled cell. The last test must come
        // first, since looking at cell k + 1 beyond the edge would make Grid throw.
        if (last || !solution.At(cellAt(k + 1).x, cellAt(k + 1).y)) {
            runs[index++] = std::move(current);
            // A moved-from vector has no promised content, so it is cleared before the next run.
            current.clear();
        }
    }
    return runs;
}

}  // namespace

std::vector<LineRunMap> ReadTestArr_V(const Grid<bool>& solution) {
    const int n = solution.Size();
    std::vector<LineRunMap> result;
    for (int r = 0; r < n; ++r) {
        result.push_back(RunsOfLine(solution, n, [r](int c) { return Coords{r, c}; }));
    }
    return result;
}

std::vector<LineRunMap> ReadTestArr_H(const Grid<bool>& solution) {
    const int n = solution.Size();
    std::vector<LineRunMap> result;
    for (int c = 0; c < n; ++c) {
        result.push_back(RunsOfLine(solution, n, [c](int r) { return Coords{r, c}; }));
    }
    return result;
}

std::string ClueText(const LineRunMap& runs) {
    std::string text;
    for (const auto& [index, cells] : runs) {
        if (!text.empty()) text += ',';
        text += std::to_string(cells.size());
    }
    return text;
}

std::string ClueText(const solver::Clue& runs) {
    std::string text;
    for (int run : runs) {
        if (!text.empty()) text += ',';
        text += std::to_string(run);
    }
    return text;
}

std::vector<std::string> RowClueTexts(const Grid<bool>& solution) {
    std::vector<std::string> texts;
    for (const LineRunMap& runs : ReadTestArr_V(solution)) texts.push_back(ClueText(runs));
    return texts;
}

std::vector<std::string> ColumnClueTexts(const Grid<bool>& solution) {
    std::vector<std::string> texts;
    for (const LineRunMap& runs : ReadTestArr_H(solution)) texts.push_back(ClueText(runs));
    return texts;
}

// Accepts just the form ClueText writes: "2,1" gives {2, 1}, while "2,", ",1", "2, 1" and "0" give
// none.
std::optional<solver::Clue> ParseClueText(const std::string& text) {
    solver::Clue clue;
    // An empty text is a valid clue for a line without runs, not a failure.
    if (text.empty()) return clue;
    long value = 0;
    bool digits = false;
    // The loop goes one step past the text so that its end closes the last number as a comma
    // would.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (!digits || value == 0) return std::nullopt;
            clue.push_back(static_cast<int>(value));
            value = 0;
            digits = false;
        } else if (text[i] >= '0' && text[i] <= '9') {
            if (!digits && text[i] == '0') return std::nullopt;  // no leading zeros, no 0 run
            value = value * 10 + (text[i] - '0');
            // Checked after every digit, so value cannot overflow however long the text is, and
            // the cast to int above keeps the number.
            if (value > 1000000) return std::nullopt;
            digits = true;
        } else {
            return std::nullopt;
        }
    }
    return clue;
}

std::string CheckLevelInfo(const LevelInfo& info, GameType tier) {
    if (!IsTier(tier)) return "tier outside Begin..Expert";
    const int n = SideLength(tier);
    // Checked before the grid is built, because OneToTwo_ten would quietly take missing cells as
    // empty. Extra values are accepted and ignored.
    if (static_cast<int>(info.blocksData.size()) < n * n) {
        return "blocksData holds " + std::to_string(info.blocksData.size()) +
               " values, fewer than " + std::to_string(n * n);
    }
    if (static_cast<int>(info.v_num_s.size()) != n || static_cast<int>(info.h_num_s.size()) != n) {
        return "clue counts differ from the side " + std::to_string(n);
    }
    if (info.numX < 0 || info.numX > 10) return "numX outside 0..10";
    const Grid<bool> solution = TwoToBool(OneToTwo_ten(info.blocksData, tier));
    const auto rows = RowClueTexts(solution);
    const auto columns = ColumnClueTexts(solution);
    for (int k = 0; k < n; ++k) {
        // The texts are compared exactly, so a clue with the right numbers but a stray space is
        // still reported.
        if (rows[k] != info.v_num_s[k]) {
            return "row " + std::to_string(k) + " clue \"" + info.v_num_s[k] +
                   "\" is not its runs \"" + rows[k] + "\"";
        }
        if (columns[k] != info.h_num_s[k]) {
            return "column " + std::to_string(k) + " clue \"" + info.h_num_s[k] +
                   "\" is not its runs \"" + columns[k] + "\"";
        }
    }
    return "";
}

// Only the clue texts are used. Their count and whether they fit the board are not tested here;
// one unreadable text makes the whole result none.
std::optional<solver::Puzzle> PuzzleOfLevel(const LevelInfo& info) {
    solver::Puzzle puzzle;
    for (const auto* texts : {&info.v_num_s, &info.h_num_s}) {
        // The address of the list being walked decides whether its clues go to rows or columns.
        auto& lines = texts == &info.v_num_s ? puzzle.rows : puzzle.columns;
        for (const std::string& text : *texts) {
            auto clue = ParseClueText(text);
            if (!clue) return std::nullopt;
            lines.push_back(std::move(*clue));
        }
    }
    return puzzle;
}

solver::CellGrid SolutionOfLevel(const LevelInfo& info, GameType tier) {
    const Grid<int> grid = OneToTwo_ten(info.blocksData, tier);
    solver::CellGrid cells(grid.Size(), grid.Size());
    for (int r = 0; r < grid.Size(); ++r) {
        for (int c = 0; c < grid.Size(); ++c) {
            // Same rule as TwoToBool: 1 is filled and any other value is empty, including cells
            // missing from a short list.
            cells.At(r, c) = grid.At(r, c) == 1 ? solver::Cell::Filled : solver::Cell::Empty;
        }
    }
    return cells;
}

}  // namespace model
