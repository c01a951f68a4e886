/*
 * Reads a puzzle text made of keyword lines, in which `rows` and `columns` are each followed by a
 * block of clue lines. Both sizes must be known before a block, since they tell how many lines it
 * takes. The goal is only held as text during the loop and checked against the grid at the end, so
 * it may come before the sizes. Unknown keywords are passed over, while a missing block or a
 * malformed clue refuses the file.
 */
#include "model/puzzlefile/TextParts.h"

namespace model::puzzlefile {

using namespace detail;

namespace {

struct Keyword {
    std::string_view name;
    std::string_view value;  // the rest of the line, trimmed
};

// "width  10" gives "width" and "10"; a bare "rows" is all name with an empty value. Both views
// point into the caller's text and are valid only as long as it is.
Keyword SplitKeyword(std::string_view line) {
    const size_t space = line.find_first_of(" \t");
    if (space == std::string_view::npos) return {line, {}};
    return {line.substr(0, space), Trim(line.substr(space))};
}

// Takes off one surrounding pair of quotes. The length test matters for a value that is a single
// quote character, which is front and back at once and is returned as it stands.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The goal as W x H digits, 1 filled and 0 empty, quoted or not, the rows run together.
std::optional<solver::CellGrid> ReadGoal(std::string_view value, int width, int height,
                                         std::string& problem) {
    value = Unquoted(value);
    solver::CellGrid goal(width, height);
    // The exact length is required first, so that `i` is a valid index into goal.cells below. A 3
    // x 2 goal needs six digits, and digit 4 is row 1, column 1, all counted from 0.
    if (value.size() != goal.cells.size()) {
        problem = "the goal has " + std::to_string(value.size()) + " cells, the grid " +
                  std::to_string(goal.cells.size());
        return std::nullopt;
    }
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '0' && value[i] != '1') {
            problem = "the goal may hold only 0 and 1";
            return std::nullopt;
        }
        goal.cells[i] = value[i] == '1' ? solver::Cell::Filled : solver::Cell::Empty;
    }
    return goal;
}

}  // namespace

std::optional<PuzzleText> ReadNon(std::string_view text, std::string& problem) {
    if (text.size() > kMaxTextBytes) {
        problem = "the file is larger than any puzzle file needs to be";
        return std::nullopt;
    }
    const std::vector<std::string_view> lines = SplitLines(text);
    PuzzleText result;
    // 0 stands for a side not given yet, which the test at the clue blocks relies on.
    int width = 0, height = 0;
    std::string_view goalText;
    bool haveRows = false, haveColumns = false, haveGoal = false;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Trim(lines[i]);
        if (line.empty() || line.front() == '#') continue;
        const Keyword keyword = SplitKeyword(line);
        if (keyword.name == "width" || keyword.name == "height") {
            const std::optional<int> side = ReadSmallNumber(keyword.value);
            const char* what = keyword.name == "width" ? "width" : "height";
            // A value that is not a number is passed on as -1, and reading *side afterwards
            // depends on CheckSide refusing that.
            if (!CheckSide(side.value_or(-1), what, problem)) return std::nullopt;
            (keyword.name == "width" ? width : height) = *side;
        } else if (keyword.name == "rows" || keyword.name == "columns") {
            const bool rows = keyword.name == "rows";
            const int count = rows ? height : width;
            if (width == 0 || height == 0) {
                problem = "width and height must come before the clues";
                return std::nullopt;
            }
            if (rows ? haveRows : haveColumns) {
                problem = std::string("the ") + (rows ? "rows" : "columns") + " come twice";
                return std::nullopt;
            }
            // `i` is the keyword's own line, so the last clue stands at i + count. With 10 lines
            // and i = 6, three clues end at index 9 and fit, while four would run past the end.
            if (i + count >= lines.size()) {
                problem = std::string("the file ends before its ") + std::to_string(count) + " " +
                          (rows ? "row" : "column") + " clues";
                return std::nullopt;
            }
            std::vector<solver::Clue>& clues = rows ? result.puzzle.rows : result.puzzle.columns;
            for (int k = 0; k < count; ++k) {
                // Advancing `i` here uses up the clue lines, so the outer loop goes on after the
                // block. Blank and # lines are not skipped inside a block; each counts as a clue
                // line.
                std::optional<solver::Clue> clue = ReadClueLine(Trim(lines[++i]), problem);
                if (!clue) {
                    problem = LineName(rows, k) + ": " + problem;
                    return std::nullopt;
                }
                clues.push_back(std::move(*clue));
            }
            (rows ? haveRows : haveColumns) = true;
        } else if (keyword.name == "goal") {
            // A later goal line replaces an earlier one.
            goalText = keyword.value;
            haveGoal = true;
        } else if (keyword.name == "title") {
            result.title = std::string(Unquoted(keyword.value).substr(0, 200));
        }
        // Other keywords (catalogue, by, copyright, license, colours) carry nothing to play.
    }
    if (!haveRows || !haveColumns) {
        problem = "the file needs both rows and columns";
        return std::nullopt;
    }
    if (!CheckClueBounds(result.puzzle, width, height, problem)) return std::nullopt;
    // A goal that is present but malformed refuses the whole file; a file without one still yields
    // its puzzle.
    if (haveGoal) {
        result.goal = ReadGoal(goalText, width, height, problem);
        if (!result.goal) return std::nullopt;
    }
    return result;
}

}  // namespace model::puzzlefile
