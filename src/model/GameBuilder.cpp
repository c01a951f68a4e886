/*
 * Builds a fresh puzzle record from a level record and resets one for a replay. The flat cell list
 * becomes a square grid sized by the tier, and the solution and the blank player grids follow from
 * it.
 */
#include "model/GameBuilder.h"

#include <cmath>

#include "model/StaticData.h"

namespace model {

Grid<int> OneToTwo_ten(const std::vector<int>& cells, GameType type) {
    const int n = SideLength(type);
    Grid<int> grid(n);
    const int count = n * n;
    // Both bounds matter: surplus values are left out and a short list is not read past its end.
    // With side 5, i = 7 lands in row 1, column 2.
    for (int i = 0; i < count && i < static_cast<int>(cells.size()); ++i) {
        grid.Set(i / n, i % n, cells[i]);
    }
    return grid;
}

Grid<bool> TwoToBool(const Grid<int>& grid) {
    Grid<bool> result(grid.Size());
    for (int r = 0; r < grid.Size(); ++r) {
        for (int c = 0; c < grid.Size(); ++c) result.Set(r, c, grid.At(r, c) == 1);
    }
    return result;
}

Grid<bool> Init_Answer_Our(const Grid<int>& grid) {
    return Grid<bool>(grid.Size(), false);
}

Grid<BlockType> SetBlockType(int size) {
    return Grid<BlockType>(size, BlockType::Empty);
}

Grid<bool>& SetFalseArr(Grid<bool>& grid) {
    grid.Fill(false);
    return grid;
}

GameData BuildGameData(GameType type, const LevelInfo& info) {
    const Grid<int> grid = OneToTwo_ten(info.blocksData, type);
    GameData data;
    data._size = grid.Size();
    data.life = 3;
    data.gameTime = 0;
    data._gameType = type;
    data.textureId = info.textureId;
    // Clue texts are copied, not worked out from the cells.
    data._v_num = info.v_num_s;
    data._h_num = info.h_num_s;
    data._answer = TwoToBool(grid);
    data._answer_our = Init_Answer_Our(grid);
    data._blockTypes = SetBlockType(data._size);
    data._h_nums.clear();
    data._v_nums.clear();
    data.numX = info.numX;
    return data;
}

std::optional<GameData> BuildGameData(GameType type, const std::optional<LevelInfo>& info) {
    if (!info) return std::nullopt;
    return BuildGameData(type, *info);
}

// Starting values must match those in BuildGameData. Solution, clues, tier, mode and picture stay
// untouched.
GameData& ClearGameData(GameData& data) {
    SetFalseArr(data._answer_our);
    data._h_nums.clear();
    data._v_nums.clear();
    data.life = 3;
    data._blockTypes = SetBlockType(data._size);
    data.gameTime = 0;
    return data;
}

}  // namespace model
