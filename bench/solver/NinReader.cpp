/*
 * Turns a NIN text file into a solver puzzle. The size line fixes how many clue lines are read,
 * rows before columns, and a missing line or a negative run gives up the whole puzzle.
 */
#include "NinReader.h"

#include <fstream>
#include <sstream>

namespace bench {

std::optional<model::solver::Puzzle> ReadNinFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    int width = 0, height = 0;
    // Leading comment or blank lines are skipped; the first other line holds the size.
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream size(line);
        if (!(size >> width >> height) || width <= 0 || height <= 0) return std::nullopt;
        break;
    }
    // Still 0 when the file ended before a size line was found.
    if (width <= 0) return std::nullopt;
    model::solver::Puzzle puzzle;
    // Blank lines count from here on: each one is an empty clue, so a stray one would shift every
    // clue after it.
    auto readClue = [&](model::solver::Clue& clue) {
        if (!std::getline(in, line)) return false;
        std::istringstream runs(line);
        int run = 0;
        while (runs >> run) {
            if (run < 0) return false;
            if (run > 0) clue.push_back(run);  // a lone 0 stands for an empty line
        }
        return true;
    };
    puzzle.rows.resize(height);
    puzzle.columns.resize(width);
    for (auto& clue : puzzle.rows) {
        if (!readClue(clue)) return std::nullopt;
    }
    for (auto& clue : puzzle.columns) {
        if (!readClue(clue)) return std::nullopt;
    }
    return puzzle;
}

}  // namespace bench
