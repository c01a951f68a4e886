// Puzzle files come from anywhere a player finds them: whatever the bytes, a reader must not
// crash or hang, what it accepts must keep its bounds, and a puzzle the check lets through
// must be played against a true solution of its clues. PUZZLE_READER picks the reader, so each
// format is its own target with its own seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/LineRuns.h"
#include "model/puzzlefile/PuzzleCheck.h"
#include "model/puzzlefile/PuzzleText.h"
#include "model/solver/Solver.h"

namespace pf = model::puzzlefile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string problem;
    const std::optional<pf::PuzzleText> read = PUZZLE_READER(text, problem);
    if (!read) {
        if (problem.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    const model::solver::Puzzle& puzzle = read->puzzle;
    if (puzzle.Width() < 1 || puzzle.Width() > pf::kMaxSide || puzzle.Height() < 1 ||
        puzzle.Height() > pf::kMaxSide) {
        std::abort();
    }
    if (read->goal && (read->goal->width != puzzle.Width() ||
                       read->goal->height != puzzle.Height() || !read->goal->IsComplete())) {
        std::abort();
    }
    const pf::PuzzleVerdict verdict = pf::CheckPuzzle(*read);
    if (!verdict.playable) return 0;
    if (!model::solver::IsSolution(puzzle, verdict.answer)) std::abort();
    const model::GameData game = pf::BuildFileGame(verdict);
    for (int r = 0; r < puzzle.Height(); ++r) {
        if (model::ParseClueText(game._v_num[r]) != puzzle.rows[r]) std::abort();
    }
    return 0;
}
