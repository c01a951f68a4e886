/*
 * Reads the hand edits into two maps keyed by emoji and side, answers lookups on them, and judges
 * whether a drawn grid is fit to use. Reading stops at the first bad line with an exception, so a
 * caller gets a complete set of edits or none. The fitness check is separate: reading tests only
 * the form of a grid, not its fill or solvability.
 */
#include "GridEdits.h"

#include "Conversion.h"

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace levelgen {
namespace {

bool ValidSide(int n) {
    return n == 10 || n == 15 || n == 20;
}

}  // namespace

// Side 0 holds the "*" rule, so a drop for every side and one for side n are separate entries, and
// either is enough.
bool GridEdits::Drops(const std::string& unified, int n) const {
    return drops.count({unified, n}) > 0 || drops.count({unified, 0}) > 0;
}

// The pointer leads into the map, so it must not outlive this GridEdits or the entry.
const GridEdits::Drawn* GridEdits::GridFor(const std::string& unified, int n) const {
    const auto it = grids.find({unified, n});
    return it == grids.end() ? nullptr : &it->second;
}

GridEdits ReadGridEdits(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path);
    GridEdits edits;
    std::string line;
    int number = 0;
    // number is captured by reference, so the message names the line read last, which inside a
    // grid is the faulty row.
    auto fail = [&](const std::string& why) {
        throw std::runtime_error(path + ":" + std::to_string(number) + ": " + why);
    };
    while (std::getline(in, line)) {
        ++number;
        // Comments are cut from rule lines only. Grid rows are read by the inner loop, where '#'
        // means a filled cell.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string rule, unified, side;
        if (!(words >> rule)) continue;
        std::string extra;
        if (!(words >> unified >> side) || (words >> extra))
            fail("expected '" + rule + " <UNIFIED> <side>'");
        // Taken before the rows are read, so it names the rule's own line and not the grid's last
        // one.
        const std::string where = path + ":" + std::to_string(number);
        if (rule == "drop") {
            const int n = side == "*" ? 0 : std::atoi(side.c_str());
            if (n != 0 && !ValidSide(n)) fail("side must be 10, 15, 20 or *: " + side);
            if (!edits.drops.emplace(std::make_pair(unified, n), where).second)
                fail("a second drop of " + unified + " " + side);
        } else if (rule == "grid") {
            const int n = std::atoi(side.c_str());
            if (!ValidSide(n)) fail("side must be 10, 15 or 20: " + side);
            std::vector<std::string> rows;
            // The count is tested before getline; the other way round, a full grid would swallow
            // the rule line after it.
            while (static_cast<int>(rows.size()) < n && std::getline(in, line)) {
                ++number;
                if (line.size() != static_cast<std::size_t>(n) ||
                    line.find_first_not_of("#.") != std::string::npos)
                    fail("a grid line must be " + side + " of '#' and '.'");
                rows.push_back(line);
            }
            if (static_cast<int>(rows.size()) < n) fail("the grid ends early");
            if (!edits.grids
                     .emplace(std::make_pair(unified, n),
                              GridEdits::Drawn{GridFromRows(rows), where})
                     .second)
                fail("a second grid of " + unified + " " + side);
        } else {
            fail("unknown rule '" + rule + "'");
        }
    }
    return edits;
}

std::string HandDrawnGridProblem(const Grid& grid, const Assessment& assessment) {
    const double fill = grid.FillRatio();
    // Adding 0.5 rounds the percentage, as the cast alone truncates: 0.29 * 100 falls just under
    // 29 in floating point and would print as 28.
    if (fill < kMinPictureFill || fill > kMaxPictureFill)
        return std::to_string(static_cast<int>(fill * 100 + 0.5)) + " % filled, outside 30-70 %";
    if (!MeetsSolveRule(assessment, SolveRuleForSide(grid.n)))
        return "not unique and solvable without guessing";
    return {};
}

}  // namespace levelgen
