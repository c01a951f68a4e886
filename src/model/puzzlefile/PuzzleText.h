// Puzzle files a player brings from elsewhere: the text formats of other nonogram programs and
// puzzle libraries, read into solver clues and an optional goal grid. Every reader keeps to
// the same bounds, so a hostile or broken file costs little and yields a reason, not a crash.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/solver/Nonogram.h"

namespace model::puzzlefile {

// Larger than any board, so a file of another size is still read and refused by its size with
// a message, yet small enough that clues and grids stay cheap.
inline constexpr int kMaxSide = 100;
inline constexpr std::size_t kMaxTextBytes = 1 << 20;

struct PuzzleText {
    solver::Puzzle puzzle;
    // The file's own picture of the solution, when it carries one (no Unknown cells).
    std::optional<solver::CellGrid> goal;
    std::string title;  // may be empty
};

// `width W`, `height H`, `rows` and `columns` followed by one clue per line (runs joined by
// commas or spaces, 0 or an empty line for none), optional `goal` of W x H 0/1 digits; other
// keywords (title, by, copyright, ...) are read or skipped.
std::optional<PuzzleText> ReadNon(std::string_view text, std::string& problem);
// `W H` on the first line, then H row clues and W column clues, one per line, runs separated
// by spaces, 0 for none.
std::optional<PuzzleText> ReadNin(std::string_view text, std::string& problem);
// `<puzzleset><puzzle><clues type="rows"><line><count>N</count>..</line>..</clues>..`, the
// first puzzle of the set, black and white only; a `<solution type="goal">` image is the goal.
std::optional<PuzzleText> ReadXml(std::string_view text, std::string& problem);

// Picks the reader by the file name's extension (.non, .nin, .xml, .pbn), or by the text's
// look when the extension says nothing.
std::optional<PuzzleText> ReadPuzzleText(std::string_view text, std::string_view fileName,
                                         std::string& problem);

}  // namespace model::puzzlefile
