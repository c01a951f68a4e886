/*
 * Reads a plain clue format: a first line with width and height, then one clue line for each row
 * and after them one for each column. Lines starting with # are dropped, the sizes are bounded,
 * and the number of clue lines is matched to them before a clue is parsed. A failure yields none
 * with a sentence in `problem`.
 */
#include <algorithm>

#include "model/puzzlefile/TextParts.h"

namespace model::puzzlefile {

using namespace detail;

std::optional<PuzzleText> ReadNin(std::string_view text, std::string& problem) {
    if (text.size() > kMaxTextBytes) {
        problem = "the file is larger than any puzzle file needs to be";
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    for (std::string_view line : SplitLines(text)) {
        line = Trim(line);
        if (!line.empty() && line.front() == '#') continue;  // comments some writers add
        // Blank lines are kept, because between clues they count as clue lines; only those at the
        // start and the end are passed over.
        lines.push_back(line);
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    const auto first = std::find_if(lines.begin(), lines.end(),
                                    [](std::string_view line) { return !line.empty(); });
    if (first == lines.end()) {
        problem = "the file is empty";
        return std::nullopt;
    }
    // "10   15" splits at the first blank and gives 10 and 15 after trimming; "10" alone leaves
    // both sides without a value and is refused.
    const size_t space = first->find_first_of(" \t");
    const std::optional<int> width =
        space == std::string_view::npos ? std::nullopt : ReadSmallNumber(first->substr(0, space));
    const std::optional<int> height = space == std::string_view::npos
                                          ? std::nullopt
                                          : ReadSmallNumber(Trim(first->substr(space)));
    if (!width || !height) {
        problem = "the first line must be the width and the height, not \"" +
                  std::string(first->substr(0, 40)) + "\"";
        return std::nullopt;
    }
    if (!CheckSide(*width, "width", problem) || !CheckSide(*height, "height", problem)) {
        return std::nullopt;
    }
    // Six kept lines with the sizes in the first leave 5, which fits a 3 x 2 grid. This equality
    // lets the loop below advance `line` without testing for the end.
    const size_t clueLines = static_cast<size_t>(lines.end() - first) - 1;
    if (clueLines != static_cast<size_t>(*width + *height)) {
        problem = "a " + std::to_string(*width) + " x " + std::to_string(*height) + " grid needs " +
                  std::to_string(*width + *height) + " clue lines, the file has " +
                  std::to_string(clueLines);
        return std::nullopt;
    }
    PuzzleText result;
    auto line = first + 1;
    // For a 3 x 2 grid, i = 0 and 1 are rows and i = 2 to 4 are columns, whose numbering in the
    // message starts again at 0.
    for (int i = 0; i < *height + *width; ++i, ++line) {
        std::optional<solver::Clue> clue = ReadClueLine(*line, problem);
        if (!clue) {
            problem = LineName(i < *height, i < *height ? i : i - *height) + ": " + problem;
            return std::nullopt;
        }
        (i < *height ? result.puzzle.rows : result.puzzle.columns).push_back(std::move(*clue));
    }
    if (!CheckClueBounds(result.puzzle, *width, *height, problem)) return std::nullopt;
    return result;
}

}  // namespace model::puzzlefile
