/*
 * Splits text into lines, numbers and clues for the readers, and checks sides and clues against
 * the bounds. The functions that can refuse a file write the reason into `problem` and return none
 * or false, so a reader can stop at once and pass the message on. The line pieces are views into
 * the caller's text and are valid only as long as that text is.
 */
#include "model/puzzlefile/TextParts.h"

#include <charconv>

#include "model/LineRuns.h"

namespace model::puzzlefile::detail {

std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // "\r\n" is one line end. Counted as two it would add an empty line, which ReadClueLine
        // takes for an empty clue.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // A final line end opens no further line: "1\n2\n" gives two lines, not three.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int> ReadSmallNumber(std::string_view text) {
    // Four digits at most, so the value stays within 9999 and sums of runs stay far from overflow.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = -1;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" is caught by the end test;
    // it does accept a minus sign, so "-5" is caught by the sign test.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<solver::Clue> ReadClueLine(std::string_view text, std::string& problem) {
    solver::Clue runs;
    bool zero = false;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        // A character that is neither separator nor digit leaves an empty piece here, which
        // ReadSmallNumber refuses. Past this test `end` is therefore beyond `i`, and the loop
        // moves on.
        const std::optional<int> run = ReadSmallNumber(text.substr(i, end - i));
        if (!run || runs.size() >= static_cast<size_t>(kMaxSide)) {
            problem = "\"" + std::string(text.substr(0, 40)) + "\" is not a clue of runs";
            return std::nullopt;
        }
        if (*run == 0) {
            zero = true;
        } else {
            runs.push_back(*run);
        }
        i = end;
    }
    if (zero && !runs.empty()) {
        problem = "\"" + std::string(text.substr(0, 40)) + "\" mixes 0 with runs";
        return std::nullopt;
    }
    return runs;
}

bool CheckSide(int side, const char* what, std::string& problem) {
    if (side >= 1 && side <= kMaxSide) return true;
    problem = std::string("the ") + what + " must be 1.." + std::to_string(kMaxSide) + ", not " +
              std::to_string(side);
    return false;
}

std::string LineName(bool row, int index) {
    return (row ? "row " : "column ") + std::to_string(index + 1);
}

namespace {

bool CluesFit(const std::vector<solver::Clue>& clues, int length, bool rows, std::string& problem) {
    for (size_t i = 0; i < clues.size(); ++i) {
        // Starts at -1 because k runs need only k - 1 gaps: 3, 1, 2 gives -1 + 4 + 2 + 3 = 8
        // cells. An empty clue stays at -1 and fits any line.
        int needed = -1;
        for (int run : clues[i]) needed += run + 1;
        if (needed > length) {
            problem = LineName(rows, static_cast<int>(i)) + " (" + ClueText(clues[i]) + ") needs " +
                      std::to_string(needed) + " cells, more than its " + std::to_string(length);
            return false;
        }
    }
    return true;
}

}  // namespace

bool CheckClueBounds(const solver::Puzzle& puzzle, int width, int height, std::string& problem) {
    if (puzzle.Height() != height || puzzle.Width() != width) {
        problem = "the file gives " + std::to_string(puzzle.Height()) + " row clues and " +
                  std::to_string(puzzle.Width()) + " column clues for a grid of " +
                  std::to_string(width) + " x " + std::to_string(height);
        return false;
    }
    // A row is as long as the grid is wide and a column as long as it is high. Columns are checked
    // only once the rows fit, so `problem` keeps the first misfit.
    return CluesFit(puzzle.rows, width, true, problem) &&
           CluesFit(puzzle.columns, height, false, problem);
}

}  // namespace model::puzzlefile::detail
