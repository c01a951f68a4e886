// The arithmetic of the level grid, apart from any node so a test can table it: which row the
// grid opens at, and which way the locate arrow points for the item in the middle of the view.
// Levels sit four to a row, level n at item index n - 1.
#pragma once

#include <cstdlib>

namespace menus {

inline constexpr int kLevelColumns = 4;

// The row GOtoPageCur brings near the top: the current level's row, three rows down, so the
// level shows with the ones before it; the first screenful opens at the top.
inline int PageCurRow(int curMaxLevel) {
    return curMaxLevel <= 11 ? 0 : curMaxLevel / kLevelColumns - 3;
}

// The locate arrow's states, the values of LevelChooseDialog::listenIndex.
enum LocateState : int {
    kLocateTop = 0,           // the top is nearer than the current level: the arrow points up
    kLocateCurrentBelow = 1,  // the current level lies further down
    kLocateCurrentAbove = 2,  // the current level lies further up (or in view)
};

// `middleItem` is the index (from 0) of the item in the middle of the view.
inline LocateState LocateStateFor(int middleItem, int curMaxLevel) {
    const int a = middleItem / kLevelColumns;
    const int m = curMaxLevel / kLevelColumns;
    if (std::abs(a - m) > a) return kLocateTop;
    return a < m ? kLocateCurrentBelow : kLocateCurrentAbove;
}

// The arrow's picture points right; rotations are clockwise on screen, so -90 points it up.
inline float LocateAngle(LocateState state) {
    return state == kLocateCurrentBelow ? 90.0f : -90.0f;
}

}  // namespace menus
