// The load-time check of catalogue entries. Every field of an entry is checked against the
// tier it is played at, so that a damaged or mistyped entry is refused with the reason and
// never reaches a board, while the entries around it still play.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "model/GameType.h"
#include "model/LevelInfo.h"

namespace model {

// What is wrong with an entry, or "" when it may be played. `tier`: the tier of a practice
// list, which every entry must name as its `_gameType`; none for a list whose entries are
// played at their own `_gameType` (a month of daily puzzles, the numbered levels), which must
// then be a tier. Beyond the record's own check (CheckLevelInfo: clue counts and texts, numX),
// `levelSize` must be the tier's side n, `blocksData` exactly n x n cells of 0 or 1, and
// `textureId` the number of a picture (pictures are numbered from 1).
std::string CheckCatalogueEntry(const LevelInfo& info, std::optional<GameType> tier);

// The pictures of a practice list are its puzzles: two entries naming the same picture are the
// same puzzle entered twice (or a wrong number), and the later one is refused. Only entries
// that passed CheckCatalogueEntry are counted.
class PictureRepeats {
  public:
    // "" the first time a picture is seen; the reason to refuse entry `index` after that.
    std::string Check(const LevelInfo& info, int index);

  private:
    std::map<int, int> firstEntry_;  // textureId -> index of the entry that named it first
};

}  // namespace model
